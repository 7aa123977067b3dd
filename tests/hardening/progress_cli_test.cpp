// Progress export and import: the round trip, the checks that refuse a file, and that a refused or
// failed import changes nothing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include <fmt/format.h>

#include "app/progress_cli.hpp"
#include "servers/prefs/store.hpp"
#include "support.hpp"

namespace br {
namespace {

using hardening::TempDir;
using nlohmann::json;
using ::testing::HasSubstr;
using ::testing::Not;
namespace fs = std::filesystem;

// Drives export_progress and import_progress in-process against stores in a temporary folder,
// judging each call by its exit code, the text in err and what is on disk afterwards. A test
// usually fills a store with write_played_store, runs a command, then reads the store again with
// entries_of to see whether its keys changed. run_import carries a JSON document through a file,
// while text that a JSON object cannot represent is written to the file directly. Both streams
// gather text for the length of a test, so loops over cases empty err before each call.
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
        // 0.1f has no exact binary form, so it is the value that shows digits lost on the way
        // through JSON text; 45.5 and 1.25 are exact and would survive a careless conversion.
        store->set_float("time_remain", 0.1f);
        store->set_float("look_speed", 1.25f);
        store->set_int("vibration", 0);
        store->set_int("aim_assist", 0);
        store->set_string("level_name", "level_8");
        store->set_int("level_num", 8);
        store->set_string("LastRewardTime", "2026-12-23T05:41:55.1234567+01:00");
        // Events are kept apart from the keys: entries_of does not list this one, so a test that
        // cares about it must ask events().
        store->append_event("8 LevelStart", {{"Level8", 8}});
        store->commit();
    }
    // Every key as "KEY KIND VALUE", sorted by key.
    std::vector<std::string> entries_of(const std::string& dir) {
        // The kind is part of each line, so a value that came back with the same text but another
        // type still makes two lists differ.
        std::vector<std::string> lines;
        for (const auto& e : PrefStore::open(store_path_in(dir), nullptr)->entries())
            lines.push_back(e.key + " " + std::to_string(static_cast<int>(e.kind)) + " " + e.value);
        return lines;
    }
    // Returns the import's exit code and overwrites in.json at each call. It suits only documents
    // a json object can hold: a repeated key or broken syntax has to be written as raw text by the
    // test itself.
    int run_import(const std::string& dir, const json& doc) {
        hardening::write_text(files.file("in.json"), doc.dump());
        return import_progress(dir, files.file("in.json"), out, err);
    }

    TempDir files;
    // Shared by every command a test runs, and never emptied here. A message left by an earlier
    // case could satisfy a later HasSubstr, hence the err.str("") at the top of the loops.
    std::ostringstream out, err;
};

TEST_F(ProgressCli, ExportThenImportGivesTheSameKeysElsewhere) {
    const std::string from = files.file("from"), to = files.file("to");
    write_played_store(from);
    const std::string file = files.file("progress.json");
    ASSERT_EQ(export_progress(from, file, out, err), 0) << err.str();
    const json doc = json::parse(hardening::read_text(file));
    // Each key is exported as an object with one member, whose name is the type: 1250 becomes
    // {"int": 1250}. That is how import can tell an int 1 from a float 1.
    EXPECT_EQ(doc["keys"]["Tcoins"], json({{"int", 1250}}));
    EXPECT_EQ(doc["keys"]["time"], json({{"float", 45.5}}));
    EXPECT_EQ(doc["keys"]["look_speed"], json({{"float", 1.25}}));
    EXPECT_EQ(doc["keys"]["vibration"], json({{"int", 0}}));
    EXPECT_EQ(doc["keys"]["aim_assist"], json({{"int", 0}}));

    // The target folder does not exist yet, so this also covers an import that has to make the
    // store.
    ASSERT_EQ(import_progress(to, file, out, err), 0) << err.str();
    EXPECT_EQ(entries_of(to), entries_of(from));  // 0.1f and every other value exactly
}

TEST_F(ProgressCli, ImportReplacesEveryKeyAndKeepsTheEvents) {
    const std::string dir = files.file("player");
    write_played_store(dir);
    ASSERT_EQ(run_import(dir, progress_document({{"Tcoins", 5}, {"level_complete", 1}})), 0)
        << err.str();
    auto store = PrefStore::open(store_path_in(dir), nullptr);
    // The played store held twelve keys and the document names two. Exactly two left means import
    // replaces the whole set rather than merging into it.
    EXPECT_EQ(store->entries().size(), 2u);
    EXPECT_EQ(store->get_int("Tcoins"), 5);
    EXPECT_FALSE(store->has("level_name"));
    EXPECT_THAT(store->events(), ::testing::ElementsAre("8 LevelStart|Level8=8"));
}

TEST_F(ProgressCli, RefusedFilesChangeNothingAndSayWhy) {
    // Valid by itself, with a coin count other than the 1250 in the store. Where a case adds a bad
    // key beside it, an import that applied the good key before refusing the bad one would show up
    // as 10 coins.
    const json good = progress_document({{"Tcoins", 10}});
    struct Case {
        const char* name;
        json doc;
        const char* says;
    };
    // Works on a copy of good, so cases do not build on each other; a case for "Tcoins" replaces
    // the valid entry.
    auto with_key = [&](const char* key, json entry) {
        json d = good;
        d["keys"][key] = std::move(entry);
        return d;
    };
    json extra = good;
    extra["cheats"] = true;
    json other_game = good;
    other_game["game"] = "another";
    // The large numbers matter because cutting them to 32 bits could make them look valid:
    // 4294967296 would become 0 and 99999999999 would become 1215752191, both acceptable coin
    // counts. The size must therefore be checked before narrowing. The look_speed int 1 lies
    // within 0.5..2 and is refused for its type alone, and the two pictures are refused as a pair,
    // a rule no check of a single key can apply.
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
        {"too big for 32 bits", with_key("Tcoins", {{"int", 4294967296LL}}),
         "4294967296 is too large for an int (at most 2147483647)"},
        {"eleven nines", with_key("Tcoins", {{"int", 99999999999LL}}),
         "99999999999 is too large for an int"},
        {"far below 32 bits", with_key("Tcoins", {{"int", -99999999999LL}}),
         "-99999999999 is too small for an int"},
        {"a float beyond float", with_key("time", {{"float", 1e300}}), "is too large for a float"},
        {"a fraction as int", with_key("Tcoins", {{"int", 1.5}}), "whole number"},
        {"two kinds", with_key("Tcoins", {{"int", 1}, {"float", 1.0}}), "one member"},
        {"unknown key", with_key("god_mode", {{"int", 1}}), "not a key the game keeps"},
        {"star key 0", with_key("0", {{"int", 1}}), "\"0\": is not a key"},
        {"bad level name", with_key("level_name", {{"string", "level_0"}}), "\"level_1\""},
        {"bad reward time", with_key("LastRewardTime", {{"string", "yesterday"}}), "date-time"},
        {"look speed 3", with_key("look_speed", {{"float", 3.0}}), "must be 0.5..2, not 3"},
        {"look speed as int", with_key("look_speed", {{"int", 1}}), "must be a float"},
        {"vibration 2", with_key("vibration", {{"int", 2}}), "\"vibration\": must be 0..1"},
        {"aim assist 2", with_key("aim_assist", {{"int", 2}}), "must be 0..1, not 2"},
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
    // One comparison after the loop covers all the cases, since a change made by any of them would
    // still be in the store.
    EXPECT_EQ(entries_of(dir), before);
}

TEST_F(ProgressCli, TextThatIsNotOneCleanJsonDocumentIsRefused) {
    const std::string dir = files.file("player");
    // The second text is well-formed JSON that a parser would normally accept by keeping one of
    // the two values. It is spelled out by hand because a json object holds a key only once.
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

// Files made to hurt the reader: nesting a hundred thousand deep (200 KB), a key name and a text
// of most of a megabyte, a syntax error far into a line. Each is refused in a message that says
// where and what, repeating at most a short part of the file.
TEST_F(ProgressCli, HostileFilesAreRefusedInShortMessages) {
    // Leaves the document and its "keys" object open. A case that adds an entry therefore ends in
    // three braces: one for the entry, one for "keys", one for the document.
    const std::string head = R"({"game":"bottle-range","progress_format":1,"keys":{)";
    // 900,000 bytes stay below the import cap of 1,048,576, so these files get past the size check
    // and reach the checks on their content.
    const std::string big(900'000, 'x');
    const struct {
        const char* name;
        std::string text;
        const char* says;
    } cases[] = {
        {"nested 100,000 deep",
         head + R"("Tcoins":{"int":)" + std::string(100000, '[') + std::string(100000, ']') + "}}}",
         "nested deeper than 64 levels"},
        {"a key of 900 KB", head + "\"" + big + R"(":{"int":1}}})", "key \"xxxxxxxx"},
        {"a level name of 900 KB", head + R"("level_name":{"string":")" + big + "\"}}}",
         "not \"xxxxxxxx"},
        {"a value of 900 KB in the wrong kind", head + R"("Tcoins":{"int":")" + big + "\"}}}",
         "must be a whole number, not \"xxxx"},
        {"a syntax error", head + "\n  \"Tcoins\": {\"int\": 1}}} trailing",
         "not valid JSON at line 2, column"},
    };
    const std::string dir = files.file("player");
    write_played_store(dir);
    const auto before = entries_of(dir);
    for (const auto& c : cases) {
        err.str("");
        hardening::write_text(files.file("in.json"), c.text);
        EXPECT_EQ(import_progress(dir, files.file("in.json"), out, err), 1) << c.name;
        EXPECT_THAT(err.str(), HasSubstr(c.says)) << c.name;
        // Echoing even one of the 900,000-byte texts in full would break this limit, whatever the
        // rest of the message says.
        EXPECT_LT(err.str().size(), 1000u) << c.name;
    }
    EXPECT_EQ(entries_of(dir), before);
}

// JSON carries only UTF-8 text: a stored text that is not (written by a script, or damage) is
// left out of the export with a note naming its key, as a value import would refuse is, and the
// rest is exported.
TEST_F(ProgressCli, ExportLeavesOutTextThatIsNotUtf8AndNamesItsKey) {
    const std::string dir = files.file("player");
    write_played_store(dir);
    // The bytes 0xff and 0xfe occur nowhere in valid UTF-8. The store is a temporary that closes
    // at the end of this statement, before the export opens the file.
    PrefStore::open(store_path_in(dir), nullptr)->set_string("RSC", "shot\xff\xfe");
    // A key left out is a note, not a failure: the exit code stays 0.
    EXPECT_EQ(export_progress(dir, files.file("out.json"), out, err), 0) << err.str();
    EXPECT_THAT(err.str(), HasSubstr("left out key \"RSC\": it holds text that is not UTF-8"));
    const json doc = json::parse(hardening::read_text(files.file("out.json")));
    EXPECT_FALSE(doc["keys"].contains("RSC"));
    EXPECT_EQ(doc["keys"]["Tcoins"]["int"], 1250);
}

TEST_F(ProgressCli, ImportWhereTheStoreCannotBeWrittenChangesNothing) {
    hardening::write_text(files.file("a-file"), "not a folder");
    // A path below a regular file cannot be created by any user, root included, which permission
    // bits alone would not ensure.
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
    // Export does not make missing folders for its target; it fails instead.
    EXPECT_EQ(export_progress(dir, files.file("no/such/folder/out.json"), out, err), 1);
    EXPECT_FALSE(std::filesystem::exists(files.file("no/such/folder/out.json.partial")));
}

// An export writes a fresh file beside its target and renames it over the target: a link planted
// where the file or an old fixed temporary name would go never turns it into a write elsewhere.
TEST_F(ProgressCli, ExportNeverWritesThroughALinkNorOntoSpecialFiles) {
    const std::string dir = files.file("player");
    write_played_store(dir);
    const std::string victim = files.file("victim.txt");
    hardening::write_text(victim, "someone else's file");
    ::mkfifo(files.file("fifo").c_str(), 0600);
    fs::create_directory(files.file("folder"));
    // The link points to an ordinary file, so a check that follows links would see a regular file
    // and accept it. The refusal depends on looking at the link itself.
    fs::create_symlink(victim, files.file("link.json"));
    struct Case {
        std::string target;
        const char* says;
    };
    // The last target leaves the data folder through ".." and comes back into it, so it names the
    // same place as the case before it.
    const Case cases[] = {
        {files.file("link.json"), "not a regular file"},
        {files.file("fifo"), "not a regular file"},
        {files.file("folder"), "not a regular file"},
        {store_path_in(dir), "inside the data folder"},
        {dir + "/copy.json", "inside the data folder"},
        {dir + "/../player/copy.json", "inside the data folder"},
    };
    const std::string store_before = hardening::read_text(store_path_in(dir));
    for (const Case& c : cases) {
        err.str("");
        EXPECT_EQ(export_progress(dir, c.target, out, err), 1) << c.target;
        EXPECT_THAT(err.str(), HasSubstr(c.says)) << c.target;
        EXPECT_THAT(err.str(), HasSubstr("nothing exported")) << c.target;
    }
    EXPECT_EQ(hardening::read_text(victim), "someone else's file");
    // symlink_status looks at the name itself without following or opening it. A rename over the
    // target would have put a regular file where the fifo was.
    EXPECT_EQ(fs::symlink_status(files.file("fifo")).type(), fs::file_type::fifo);
    EXPECT_EQ(hardening::read_text(store_path_in(dir)), store_before);

    // The names a careless export or start-up probe would have used, planted as links.
    fs::create_symlink(victim, files.file("out.json.partial"));
    // This link sits in the data folder, so it is the opening and writing of the store two lines
    // below that puts it to the test, not the export alone.
    fs::create_symlink(victim, store_path_in(dir) + ".write-probe");
    ASSERT_EQ(export_progress(dir, files.file("out.json"), out, err), 0) << err.str();
    PrefStore::open(store_path_in(dir), nullptr)->set_int("Tcoins", 1);
    EXPECT_EQ(hardening::read_text(victim), "someone else's file");
    EXPECT_EQ(fs::symlink_status(files.file("out.json")).type(), fs::file_type::regular);
    // The pattern starts with a dot, so the planted out.json.partial does not match; only a hidden
    // temporary named after the target would.
    for (const auto& entry : fs::directory_iterator(files.path()))
        EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr(".out.json.")))
            << "a temporary file was left behind";
}

// Import reads at most a bounded, regular file and checks it in time linear in its size.
TEST_F(ProgressCli, ImportReadsOnlyABoundedRegularFile) {
    const std::string dir = files.file("player");
    write_played_store(dir);
    const auto before = entries_of(dir);
    ::mkfifo(files.file("fifo").c_str(), 0600);  // opened blocking, this would hang the import
    // One byte over the cap. Blanks are not a JSON document either, so the expected message shows
    // that the size was checked before any parsing.
    hardening::write_text(files.file("huge.json"), std::string(kImportCap + 1, ' '));
    const std::pair<std::string, const char*> cases[] = {
        {files.file("fifo"), "not a regular file"},
        {files.file("huge.json"), "larger than 1048576 bytes"},
    };
    for (const auto& [file, says] : cases) {
        err.str("");
        EXPECT_EQ(import_progress(dir, file, out, err), 1) << file;
        EXPECT_THAT(err.str(), HasSubstr(says)) << file;
    }
    EXPECT_EQ(entries_of(dir), before);

    // Just under the cap: tens of thousands of keys are refused one by one, not in minutes.
    json keys = json::object();
    // An entry such as "k39999":{"int":39999} takes 23 bytes with its comma, so 40,000 of them
    // come to roughly 909,000 bytes, below the cap. The padding to five digits makes the sorted
    // order of the keys match their numbers.
    for (int i = 0; i < 40000; ++i) keys[fmt::format("k{:05}", i)] = {{"int", i}};
    const json doc = {{"game", "bottle-range"}, {"progress_format", 1}, {"keys", keys}};
    // Past the cap the file would be refused for its size, and the test would no longer exercise
    // the check of each key.
    ASSERT_LT(doc.dump().size(), kImportCap);
    EXPECT_EQ(run_import(dir, doc), 1);
    // k39999 is the last key in sorted order, so finding it in the message shows that checking
    // went on to the end instead of stopping at the first unknown key.
    EXPECT_THAT(err.str(), HasSubstr("key \"k39999\": is not a key the game keeps"));
    EXPECT_EQ(entries_of(dir), before);
}

}  // namespace
}  // namespace br
