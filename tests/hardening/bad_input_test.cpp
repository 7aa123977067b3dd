// Bad input the game program meets at start or in play: a huge saved string, missing, unreadable or
// broken content files, a data folder it may not write. Each must end in a clear message or a
// sensible default, never in a crash, and must lose no saved value.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "../support/permissions.hpp"
#include "app/progress_cli.hpp"
#include "servers/prefs/store.hpp"
#include "support.hpp"

namespace br {
namespace {

namespace fs = std::filesystem;
using hardening::GameRun;
using hardening::TempDir;
using ::testing::HasSubstr;

constexpr int kFirstSignalCode = 128;  // the shell's exit code for a process killed by a signal

// A script that visits every scene a player meets: start-up, menu, a level, the ad gate.
const char* const kVisitEveryScene =
    "load 0\nframes 1\nload 1\nframes 1\n"
    "pref set int level_num 1\npref set string level_name level_1\n"
    "load main_scene\nframes 2\nload ad_gate\nframes 1\n";

// Runs the game so that permission bits bind even when this test runs as root.
std::string as_unprivileged() {
    return test::obeying_permission_bits();
}

class BadInput : public ::testing::Test {
protected:
    BadInput() {
        fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
        hardening::write_text(dir.file("visit.brs"), kVisitEveryScene);
    }
    // A copy of the game's content folder, readable by anyone, for a test to break.
    std::string copy_content() {
        const std::string content = dir.file("content");
        fs::copy(fs::path(BR_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
        return content;
    }
    GameRun visit_with_content(const std::string& content, const std::string& user = "") {
        return hardening::run_game(dir, {"--headless", "--script", dir.file("visit.brs")},
                                   user + " env BR_CONTENT_DIR='" + content + "'");
    }

    TempDir dir;
};

TEST_F(BadInput, AMegabyteLevelNameIsKeptAndPlayedPast) {
    const std::string huge(1 << 20, 'x');
    hardening::write_text(dir.file("huge.brs"),
                          "pref set int Tcoins 70\npref set int level_num 4\n"
                          "pref set string level_name " +
                              huge +
                              "\nload main_scene\nframes 2\n"
                              "press pause_resume.Instruction_panel\nseconds 2\nframes 1\n");
    const GameRun run = hardening::run_game(
        dir, {"--headless", "--data-dir", dir.file("data"), "--script", dir.file("huge.brs")});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    auto store = PrefStore::open(store_path_in(dir.file("data")), nullptr);
    EXPECT_EQ(store->get_string("level_name"), huge);
    EXPECT_EQ(store->get_int("Tcoins"), 70);
    EXPECT_EQ(store->get_int("level_num"), 4);
}

TEST_F(BadInput, AMissingContentFileStopsWithAMessageNamingIt) {
    const char* const files[] = {"levels/level_3.json", "gameplay.json", "missions.json",
                                 "menu.json",           "rewards.json",  "promos.json",
                                 "links.json"};
    for (const char* file : files) {
        const std::string content = copy_content();
        fs::remove(content + "/" + file);
        const GameRun run = visit_with_content(content);
        EXPECT_LT(run.exit_code, kFirstSignalCode) << file << " crashed the game:\n" << run.err;
        EXPECT_NE(run.exit_code, 0) << file;
        EXPECT_THAT(run.err, HasSubstr(content + "/" + file + ": cannot be read")) << file;
        fs::remove_all(content);
    }
}

// A link is handed to the system's opener: only web addresses may get there, and a bad one is
// refused when the game starts, not dropped silently at the click.
TEST_F(BadInput, ALinkThatIsNotAWebAddressStopsTheGameAtStart) {
    struct Case {
        const char* file;
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"links.json",
         R"j({"store_page": "file:///etc/passwd", "privacy_policy": "https://a.example/p",
             "other_game": "https://a.example/g"})j",
         "links.json: store_page: \"file:///etc/passwd\" is not an http or https address"},
        {"links.json",
         R"j({"store_page": "https://a.example/s", "privacy_policy": "https://a.example/p"})j",
         "links.json: other_game: missing field"},
        {"promos.json", R"j({"promos": [{"sprite": "ad", "link": "javascript:alert(1)"}]})j",
         "promos.json: promos[0].link: \"javascript:alert(1)\" is not an http or https address"},
    };
    for (const Case& c : cases) {
        const std::string content = copy_content();
        hardening::write_text(content + "/" + c.file, c.text);
        const GameRun run = visit_with_content(content);
        EXPECT_EQ(run.exit_code, 3) << c.file << run.err;
        EXPECT_THAT(run.err, HasSubstr(c.says)) << c.file;
        fs::remove_all(content);
    }
}

TEST_F(BadInput, AnUnreadableOrBrokenLevelFileStopsWithAMessage) {
    struct Case {
        const char* name;
        void (*spoil)(const std::string& file);
        const char* says;
    };
    const Case cases[] = {
        {"unreadable", [](const std::string& f) { fs::permissions(f, fs::perms::none); },
         "cannot be read"},
        {"cut short", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); },
         "not valid JSON"},
        {"a folder in its place",
         [](const std::string& f) {
             fs::remove(f);
             fs::create_directory(f);
         },
         "level_7.json"},
    };
    for (const Case& c : cases) {
        const std::string content = copy_content();
        const std::string file = content + "/levels/level_7.json";
        c.spoil(file);
        const GameRun run = visit_with_content(content, as_unprivileged());
        EXPECT_LT(run.exit_code, kFirstSignalCode) << c.name << " crashed the game:\n" << run.err;
        EXPECT_NE(run.exit_code, 0) << c.name;
        EXPECT_THAT(run.err, HasSubstr(c.says)) << c.name;
        fs::permissions(file, fs::perms::owner_all);
        fs::remove_all(content);
    }
}

TEST_F(BadInput, AReadOnlyDataFolderIsPlayedFromMemoryAndLeftAsItWas) {
    const std::string data = dir.file("data");
    {
        auto store = PrefStore::open(store_path_in(data), nullptr);
        store->set_int("Tcoins", 321);
        store->set_int("level_complete", 4);
        store->set_int("2", 3);
    }
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string user = as_unprivileged();
    const std::string before = hardening::read_text(store_path_in(data));
    hardening::write_text(dir.file("play.brs"),
                          "expect pref.Tcoins 321\nload 1\nframes 1\n"
                          "expect start_game.totalCoins[0] 321\n"
                          "pref set int level_num 1\npref set string level_name level_1\n"
                          "load main_scene\nframes 2\npress pause_resume.Instruction_panel\n"
                          "frames 1\naim bottle\npress Gun.shoot\nframes 2\naim bottle\n"
                          "press Gun.shoot\nframes 3\nexpect pref.Tcoins 371\n");
    const GameRun run = hardening::run_game(
        dir, {"--headless", "--data-dir", data, "--script", dir.file("play.brs")}, user);
    // The script passed, but the coins it won never reached the folder: exit 4 says so.
    EXPECT_EQ(run.exit_code, 4) << run.err;
    EXPECT_THAT(
        run.err,
        HasSubstr("preferences are kept in memory for this run (its 3 saved value(s) were read"));
    EXPECT_THAT(run.err,
                HasSubstr("could not be saved to " + store_path_in(data) + " and are lost"));
    EXPECT_EQ(hardening::read_text(store_path_in(data)), before);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(data)) names.push_back(entry.path().filename());
    EXPECT_THAT(names, ::testing::ElementsAre("prefs.db"));
}

}  // namespace
}  // namespace br
