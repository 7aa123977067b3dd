// Progress export and import: the round trip, the checks that refuse a file, and that a refused or
// failed import changes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

#include "app/progress_cli.hpp"
#include "platform/prefs/store.hpp"
#include "support.hpp"

namespace br {
namespace {

using hardening::TempDir;
using nlohmann::json;
using ::testing::HasSubstr;

class ProgressCli : public ::testing::Test {
protected:
    // A store as a player's would be after a few levels, with one recorded event.
    void write_played_store(const std::string& dir) {
        auto store = PrefStore::open(store_path_in(dir), nullptr);
        store->set_int("Tcoins", 1250);
        store->set_int("level_complete", 7);
        store->set_int("3", 2);
        store->set_int("LevelUnlocked2", 1);
        store->set_float("time", 45.5f);
        store->set_float("time_remain", 0.1f);
        store->set_float("look_speed", 1.25f);
        store->set_string("level_name", "level_8");
        store->set_int("level_num", 8);
        store->set_string("LastRewardTime", "2026-12-23T05:41:55.1234567+01:00");
        store->append_event("8 LevelStart", {{"Level8", 8}});
        store->commit();
    }
    // Every key as "KEY KIND VALUE", sorted by key.
    std::vector<std::string> entries_of(const std::string& dir) {
        std::vector<std::string> lines;
        for (const auto& e : PrefStore::open(store_path_in(dir), nullptr)->entries())
            lines.push_back(e.key + " " + std::to_string(static_cast<int>(e.kind)) + " " + e.value);
        return lines;
    }
    int run_import(const std::string& dir, const json& doc) {
        hardening::write_text(files.file("in.json"), doc.dump());
        return import_progress(dir, files.file("in.json"), out, err);
    }

    TempDir files;
    std::ostringstream out, err;
};

TEST_F(ProgressCli, ExportThenImportGivesTheSameKeysElsewhere) {
    const std::string from = files.file("from"), to = files.file("to");
    write_played_store(from);
    const std::string file = files.file("progress.json");
    ASSERT_EQ(export_progress(from, file, out, err), 0) << err.str();
    const json doc = json::parse(hardening::read_text(file));
    EXPECT_EQ(doc["keys"]["Tcoins"], json({{"int", 1250}}));
    EXPECT_EQ(doc["keys"]["time"], json({{"float", 45.5}}));
    EXPECT_EQ(doc["keys"]["look_speed"], json({{"float", 1.25}}));

    ASSERT_EQ(import_progress(to, file, out, err), 0) << err.str();
    EXPECT_EQ(entries_of(to), entries_of(from));  // 0.1f and every other value exactly
}

TEST_F(ProgressCli, ImportReplacesEveryKeyAndKeepsTheEvents) {
    const std::string dir = files.file("player");
    write_played_store(dir);
    ASSERT_EQ(run_import(dir, progress_document({{"Tcoins", 5}, {"level_complete", 1}})), 0)
        << err.str();
    auto store = PrefStore::open(store_path_in(dir), nullptr);
    EXPECT_EQ(store->entries().size(), 2u);
    EXPECT_EQ(store->get_int("Tcoins"), 5);
    EXPECT_FALSE(store->has("level_name"));
    EXPECT_THAT(store->events(), ::testing::ElementsAre("8 LevelStart|Level8=8"));
}

TEST_F(ProgressCli, RefusedFilesChangeNothingAndSayWhy) {
    const json good = progress_document({{"Tcoins", 10}});
    struct Case {
        const char* name;
        json doc;
        const char* says;
    };
    auto with_key = [&](const char* key, json entry) {
        json d = good;
        d["keys"][key] = std::move(entry);
        return d;
    };
    json extra = good;
    extra["cheats"] = true;
    json other_game = good;
    other_game["game"] = "another";
    const Case cases[] = {
        {"an array", json::array(), "one JSON object"},
        {"unknown member", extra, "unknown member \"cheats\""},
        {"not an export", other_game, "not a progress export"},
        {"negative coins", with_key("Tcoins", {{"int", -1}}), "\"Tcoins\": must be 0 or more"},
        {"level 21 cleared", with_key("level_complete", {{"int", 21}}), "must be 0..20"},
        {"seven stars", with_key("4", {{"int", 7}}), "\"4\": must be 0..3"},
        {"level_num 0", with_key("level_num", {{"int", 0}}), "must be 1..20, not 0"},
        {"level_num 99", with_key("level_num", {{"int", 99}}), "must be 1..20, not 99"},
        {"coins as text", with_key("Tcoins", {{"string", "lots"}}), "must be an int"},
        {"too big for 32 bits", with_key("Tcoins", {{"int", 4294967296LL}}), "fits in 32 bits"},
        {"a fraction as int", with_key("Tcoins", {{"int", 1.5}}), "whole number"},
        {"two kinds", with_key("Tcoins", {{"int", 1}, {"float", 1.0}}), "one member"},
        {"unknown key", with_key("god_mode", {{"int", 1}}), "not a key the game keeps"},
        {"star key 0", with_key("0", {{"int", 1}}), "\"0\": is not a key"},
        {"bad level name", with_key("level_name", {{"string", "level_0"}}), "\"level_1\""},
        {"bad reward time", with_key("LastRewardTime", {{"string", "yesterday"}}), "date-time"},
        {"look speed 3", with_key("look_speed", {{"float", 3.0}}), "must be 0.5..2, not 3"},
        {"look speed as int", with_key("look_speed", {{"int", 1}}), "must be a float"},
        {"two pictures", progress_document({{"Pic1", 1}, {"Pic2", 1}}), "only one of"},
    };
    const std::string dir = files.file("player");
    write_played_store(dir);
    const auto before = entries_of(dir);
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(run_import(dir, c.doc), 1) << c.name;
        EXPECT_THAT(err.str(), HasSubstr(c.says)) << c.name;
        EXPECT_THAT(err.str(), HasSubstr("nothing changed")) << c.name;
    }
    EXPECT_EQ(entries_of(dir), before);
}

TEST_F(ProgressCli, TextThatIsNotOneCleanJsonDocumentIsRefused) {
    const std::string dir = files.file("player");
    const std::pair<const char*, const char*> cases[] = {
        {"{\"game\": ", "not valid JSON"},
        {R"({"game":"bottle-range","progress_format":1,"keys":{"Tcoins":{"int":1},)"
         R"("Tcoins":{"int":900}}})",
         "appears twice"},
    };
    for (const auto& [text, says] : cases) {
        err.str("");
        hardening::write_text(files.file("in.json"), text);
        EXPECT_EQ(import_progress(dir, files.file("in.json"), out, err), 1) << text;
        EXPECT_THAT(err.str(), HasSubstr(says));
    }
    EXPECT_EQ(import_progress(dir, files.file("missing.json"), out, err), 1);
    EXPECT_THAT(err.str(), HasSubstr("cannot read"));
}

TEST_F(ProgressCli, ImportWhereTheStoreCannotBeWrittenChangesNothing) {
    hardening::write_text(files.file("a-file"), "not a folder");
    const std::string dir = files.file("a-file/player");  // a folder that cannot be made
    EXPECT_EQ(run_import(dir, progress_document({{"Tcoins", 10}})), 1);
    EXPECT_THAT(err.str(), HasSubstr("cannot write the store"));
    EXPECT_THAT(err.str(), HasSubstr("nothing changed"));
    EXPECT_EQ(hardening::read_text(files.file("a-file")), "not a folder");
}

TEST_F(ProgressCli, ExportNeedsAStoreAndLeavesNoHalfFile) {
    EXPECT_EQ(export_progress(files.file("nobody"), files.file("out.json"), out, err), 1);
    EXPECT_THAT(err.str(), HasSubstr("no saved progress"));
    const std::string dir = files.file("player");
    write_played_store(dir);
    EXPECT_EQ(export_progress(dir, files.file("no/such/folder/out.json"), out, err), 1);
    EXPECT_FALSE(std::filesystem::exists(files.file("no/such/folder/out.json.partial")));
}

}  // namespace
}  // namespace br
