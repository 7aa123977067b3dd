// The start-up check of the gameplay content: the shipped files pass, and a broken file stops the
// game with a message naming the file, the level and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/host.hpp"
#include "content/catalogue.hpp"
#include "content/content_file.hpp"
#include "content/levels.hpp"
#include "content/prop_kinds.hpp"
#include "scenes/level_content_build.hpp"

namespace br::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the real content folder in a temporary place, pointed at by BR_CONTENT_DIR.
class ContentCopy {
public:
    // The source folder is looked up before BR_CONTENT_DIR is changed, so the copy is never taken
    // from itself. The process id keeps test programs running side by side apart, but within one
    // process the path is the same each time, so only one ContentCopy may exist at once.
    ContentCopy() {
        const fs::path source = content_dir();
        dir_ = fs::temp_directory_path() / fs::path("br-content-" + std::to_string(::getpid()));
        // A folder left by an earlier run with the same process id would make the copy fail on
        // files that already exist, since no overwrite option is given.
        fs::remove_all(dir_);
        fs::copy(source, dir_, fs::copy_options::recursive);
        ::setenv("BR_CONTENT_DIR", dir_.c_str(), 1);
    }
    ~ContentCopy() {
        ::unsetenv("BR_CONTENT_DIR");
        // The error_code form reports a failed clean-up without throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // A second owner of the same folder would delete it while the first still needed it.
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    // Parses the file, lets the caller change the document in memory and writes it back whole. The
    // file must be valid JSON beforehand; write() is the way to put down text that is not.
    void edit(const std::string& file, const std::function<void(json&)>& change) const {
        json doc;
        {
            // The inner block closes the reading stream before the same file is opened for
            // writing.
            std::ifstream in(dir_ / file);
            in >> doc;
        }
        change(doc);
        // Opening truncates the old text, and the temporary stream is flushed and closed at the
        // end of this statement, so the file is complete when edit() returns.
        std::ofstream(dir_ / file) << doc.dump(2);
    }
    void remove(const std::string& file) const { fs::remove(dir_ / file); }
    // Takes the text byte for byte, with no parsing and no newline translation, so malformed
    // documents reach the loader exactly as the test spells them.
    void write(const std::string& file, const std::string& text) const {
        std::ofstream(dir_ / file, std::ios::binary | std::ios::trunc) << text;
    }

private:
    fs::path dir_;
};

// Level 3's props: crate, RB, crate, crate, OB, crate, GB, barrel, cactus.
struct BrokenCase {
    // Only a label for the test output; it plays no part in the check.
    const char* what;
    // Relative to the content folder, with the levels/ part where there is one.
    const char* file;
    std::function<void(json&)> change;
    // A part of the expected message, not all of it, so a case may leave out the tail, such as the
    // exact limits.
    const char* message;
};

// Each case damages one shipped file, and the indexes count from 0 in the shipped order, so
// reordering props or guns means revisiting the cases. Some numbers are picked to look right after
// a careless narrowing: 4294967896 is 2^32 + 600, so a 32-bit read would yield 600, exactly the
// price the pump gun must have. Such a case passes only if the range is checked before the number
// is narrowed.
const BrokenCase kCases[] = {
    {"unknown prop", "levels/level_3.json", [](json& d) { d["props"][0]["type"] = "cannon"; },
     "level_3.json: level 3: props[0].type: unknown prop \"cannon\""},
    {"missing field", "levels/level_3.json", [](json& d) { d["props"][1].erase("position"); },
     "level_3.json: level 3: props[1].position: missing field"},
    {"misspelt field", "levels/level_3.json", [](json& d) { d["props"][1]["colour"] = "red"; },
     "level_3.json: level 3: props[1].colour: unknown field"},
    {"bottle count off the table", "levels/level_3.json", [](json& d) { d["props"].erase(2); },
     "level_3.json: level 3: props: 2 counted bottles, the level table says 3"},
    {"not a bottle name", "levels/level_3.json", [](json& d) { d["props"][6]["name"] = "gb"; },
     "level_3.json: level 3: props[6].name: \"gb\" is not a bottle name"},
    {"position not three numbers", "levels/level_3.json",
     [](json& d) {
         // The JSON library turns a brace list into an object only when every element is itself a
         // pair starting with a string, so this becomes the array [1, 2], one number short.
         d["props"][1]["position"] = {1, 2};
     },
     "level_3.json: level 3: props[1].position: must be a list of three numbers"},
    {"stage without yaw", "levels/level_3.json", [](json& d) { d["stage"].erase("yaw"); },
     "level_3.json: level 3: stage.yaw: missing field"},
    {"file of another level", "levels/level_7.json", [](json& d) { d["level"] = 8; },
     "level_7.json: level 7: level: says 8"},
    {"bottle out of range", "levels/level_11.json",
     [](json& d) { d["props"][1]["position"][2] = 150.0; },
     "level_11.json: level 11: props[1].position: "},
    {"launcher short of bottles", "levels/level_12.json",
     [](json& d) { d["props"][0]["bottles"].erase(9); },
     "level_12.json: level 12: props[0].bottles: a launcher throws 10 bottles, not 9"},
    {"spares that break the count", "levels/level_12.json",
     [](json& d) { d["props"][0]["spare"] = 3; },
     "level_12.json: level 12: props: 7 counted bottles, the level table says 8"},
    {"a mission missing", "missions.json", [](json& d) { d["missions"].erase(19); },
     "missions.json: missions: 19 texts"},
    {"tuning without the gun", "gameplay.json", [](json& d) { d.erase("gun"); },
     "gameplay.json: gun: missing field"},
    // Numbers: a finite double beyond float, a number beyond its range, a level number that a
    // 32-bit read would wrap to 1.
    {"a double beyond float", "levels/level_3.json",
     [](json& d) { d["props"][1]["position"][0] = 1e39; },
     "level_3.json: level 3: props[1].position: 1e+39 is too large: it must be within -1000..1000"},
    {"a double at the end of doubles", "levels/level_3.json",
     [](json& d) { d["props"][1]["position"][0] = 1e308; },
     "level_3.json: level 3: props[1].position: 1e+308 is too large"},
    {"a coordinate beyond the range", "levels/level_3.json",
     [](json& d) { d["props"][1]["position"][1] = 5000.0; },
     "level_3.json: level 3: props[1].position: 5000 is outside -1000..1000"},
    {"a level number that wraps", "levels/level_1.json",
     [](json& d) { d["level"] = 4294967297ULL; },
     "level_1.json: level 1: level: 4294967297 is outside 1..20"},
    {"a level number below one", "levels/level_1.json", [](json& d) { d["level"] = -1; },
     "level_1.json: level 1: level: -1 is outside 1..20"},
    {"a yaw of a thousand turns", "levels/level_3.json",
     [](json& d) { d["stage"]["yaw"] = 360000.0; },
     "level_3.json: level 3: stage.yaw: 360000 is outside -720..720"},
    {"a scale that is no size", "levels/level_3.json",
     [](json& d) { d["props"][0]["scale"] = 1e30; },
     "level_3.json: level 3: props[0].scale: 1e+30 is outside 0..20"},
    {"a shard mass beyond float", "gameplay.json",
     [](json& d) { d["pieces"]["shard_mass"] = 1e39; },
     "gameplay.json: pieces.shard_mass: 1e+39 is too large"},
    {"a weightless bottle", "gameplay.json", [](json& d) { d["bottle"]["mass"] = 0.0; },
     "gameplay.json: bottle.mass: 0 is outside 0.001..1000"},
    {"a field of view past a half turn", "gameplay.json", [](json& d) { d["look"]["fov"] = 200; },
     "gameplay.json: look.fov: 200 is outside 1..179"},
    {"a gun price beyond int", "menu.json", [](json& d) { d["guns"][2]["price"] = 4294967896ULL; },
     "menu.json: guns[2].price: 4294967896 is outside 0..1000000"},
    // The gun table: the shop's four guns and prices are the game's, whatever the file says.
    {"the pump gun at another price", "menu.json", [](json& d) { d["guns"][2]["price"] = 700; },
     "menu.json: guns[2].price: must be 600"},
    {"the rifle owned by another key", "menu.json",
     [](json& d) { d["guns"][3]["owned_key"] = "pchk"; },
     "menu.json: guns[3].owned_key: must be \"rchk\""},
    {"the second gun without its tag", "menu.json", [](json& d) { d["guns"][1]["tag"] = "XX"; },
     "menu.json: guns[1].tag: must be \"DE\""},
    {"a gun missing", "menu.json", [](json& d) { d["guns"].erase(3); },
     "menu.json: guns: must list at least the four guns"},
    {"two guns with one tag", "menu.json", [](json& d) { d["guns"][3]["tag"] = "pump"; },
     "menu.json: guns[3].tag: is another gun's tag"},
    {"a fifth gun for sale with no key", "menu.json",
     [](json& d) {
         // A copy of the fourth gun brings along every field a gun needs, including a price, so
         // the new entry fails for its key and not for something missing.
         d["guns"].push_back(d["guns"][3]);
         // Without a tag of its own the copy would also break the rule that no two guns share a
         // tag, and the message could name that instead.
         d["guns"][4]["tag"] = "cannon";
         d["guns"][4]["owned_key"] = "";
     },
     "menu.json: guns[4].owned_key: a gun with a price needs the key"},
    {"a camera angle beyond float", "menu.json",
     [](json& d) { d["camera"]["main"]["angles"][0] = -1e39; },
     "menu.json: camera.main.angles: -1e+39 is too large"},
    {"a reward beyond int", "rewards.json", [](json& d) { d["days"][0]["reward"] = 3e9; },
     "rewards.json: days[0].reward: 3000000000 is outside"},
    {"a reward that is no whole number", "rewards.json",
     [](json& d) { d["days"][0]["reward"] = 2.5; },
     "rewards.json: days[0].reward: must be a whole number"},
    // Sizes: more props than any level needs, and a name of ten megabytes, which the message
    // repeats only in part.
    {"ten thousand props", "levels/level_3.json",
     [](json& d) {
         // The nine shipped props plus 10,000 copies of the first give the 10,009 in the message.
         // Each copy is a valid prop, so only the number of them is wrong.
         for (int i = 0; i < 10000; ++i) d["props"].push_back(d["props"][0]);
     },
     "level_3.json: level 3: props: 10009 props; a level holds at most 200"},
    {"a field named with ten megabytes", "levels/level_3.json",
     [](json& d) { d["props"][1][std::string(10'000'000, 'x')] = 1; },
     "level_3.json: level 3: props[1].xxxxxxxx"},
    {"a file link", "links.json", [](json& d) { d["store_page"] = "file:///etc/passwd"; },
     "links.json: store_page: \"file:///etc/passwd\" is not an http or https address"},
    {"a promo link without a scheme", "promos.json",
     [](json& d) { d["promos"][1]["link"] = "store.example/x"; },
     "promos.json: promos[1].link: \"store.example/x\" is not an http or https address"},
};

// Checks the shipped files by both routes, the validator and the loader, then compares each loaded
// level with the level table, so a file and its table row cannot drift apart unnoticed.
TEST(ContentValidation, ShippedContentPasses) {
    EXPECT_NO_THROW(validate_level_content());
    const std::shared_ptr<const Catalogue> content = load_catalogue();
    // Fatal on a wrong count, because the loop below asks for every level by number.
    ASSERT_EQ(content->levels.size(), static_cast<std::size_t>(kLevelCount));
    for (int level = 1; level <= kLevelCount; ++level) {
        EXPECT_EQ(content->level(level).number, level);
        // The count comes from the props in the file and the expected value from the table in
        // code, which are two separate sources.
        EXPECT_EQ(content->level(level).counted_bottles(), level_row(level)->bottles) << level;
    }
    // Levels are numbered from 1, so 0 and kLevelCount + 1 are the nearest numbers outside the
    // range; both must throw rather than return a neighbour.
    EXPECT_THROW((void)content->level(0), std::out_of_range);
    EXPECT_THROW((void)content->level(kLevelCount + 1), std::out_of_range);
}

TEST(ContentValidation, BrokenFilesNameFileLevelAndField) {
    for (const BrokenCase& c : kCases) {
        // Made afresh in every pass and destroyed at its end, so one case's damage never reaches
        // the next and the shared folder name is free again.
        ContentCopy copy;
        copy.edit(c.file, c.change);
        try {
            (void)load_catalogue();
            // Reached only when loading succeeded despite the damage. The failure is not fatal, so
            // the remaining cases still run; an exception of another type is not caught here and
            // ends the test.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.what;
            // Keeps messages short even when the bad input is huge: the ten-megabyte field name
            // has to be cut, and its case therefore expects only the first eight letters.
            EXPECT_LT(std::string(e.what()).size(), 1000u) << c.what;
        }
    }
}

// Text that is no clean JSON document: where the parser stopped, a member named twice (which
// would otherwise keep only the last silently), and nesting deep enough to break a recursive walk.
TEST(ContentValidation, FilesThatAreNoCleanJsonSayWhatAndWhere) {
    const struct {
        const char* what;
        std::string text;
        const char* message;
    } cases[] = {
        {"a missing comma", "{\n  \"level\": 3\n  \"stage\": {}\n}",
         "level_3.json: not valid JSON at line 3, column 9: syntax error"},
        {"a member named twice", R"({"level": 3, "stage": {}, "props": [], "level": 4})",
         "level_3.json: the member \"level\" appears twice in one object"},
        {"nested 100,000 deep", std::string(100000, '[') + std::string(100000, ']'),
         "level_3.json: nested deeper than 64 levels"},
    };
    for (const auto& c : cases) {
        ContentCopy copy;
        // Replaces the whole level file; the other files stay as shipped, so the error can only
        // come from this one.
        copy.write("levels/level_3.json", c.text);
        try {
            (void)load_catalogue();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.what;
        }
    }
}

TEST(ContentValidation, MissingLevelFileIsNamed) {
    ContentCopy copy;
    copy.remove("levels/level_9.json");
    // The inner handler checks the wording and the outer macro checks the type. Both are needed,
    // since EXPECT_THROW alone gives no access to the message.
    EXPECT_THROW(
        {
            try {
                validate_level_content();
            } catch (const ContentError& e) {
                EXPECT_THAT(e.what(), ::testing::HasSubstr("levels/level_9.json: cannot be read"));
                // Passes the same exception on; without it EXPECT_THROW would see a statement that
                // threw nothing and fail.
                throw;
            }
        },
        ContentError);
}

// The rows of the markdown table under `heading` in LEVELS.md, each split into its cells.
std::vector<std::vector<std::string>> level_format_table(const std::string& heading) {
    // If the file cannot be opened the loop reads nothing and the result is empty, which the
    // caller's comparison of sizes then reports.
    std::ifstream in(std::string(BR_SOURCE_DIR) + "/LEVELS.md");
    std::vector<std::vector<std::string>> rows;
    std::string line;
    bool inside = false;
    while (std::getline(in, line)) {
        // Any second-level heading ends the section, and only an exact match opens one. A "### "
        // line does neither, as its third character is not a space.
        if (line.rfind("## ", 0) == 0) inside = line == "## " + heading;
        // The rule under the heading row is skipped because it starts with "|-" rather than "| ";
        // written with a space after the first bar it would be taken for a row.
        if (!inside || line.rfind("| ", 0) != 0) continue;
        std::vector<std::string> cells;
        // Dropping the leading bar avoids an empty first cell. Nothing follows the closing bar, so
        // getline adds no empty last cell either: "| `a` | `b` |" gives two cells.
        std::stringstream cut(line.substr(1));
        for (std::string cell; std::getline(cut, cell, '|');) {
            // For a cell of spaces only, the search finds nothing and the whole cell is erased;
            // the next line then adds 1 to npos, which wraps to 0, and erases nothing from an
            // empty string.
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        rows.push_back(cells);
    }
    // The check for empty matters, as erasing begin() of an empty vector is undefined.
    if (!rows.empty()) rows.erase(rows.begin());  // the heading row
    return rows;
}

// "`a`, `b`" -> {a, b}
std::set<std::string> code_words(const std::string& cell) {
    std::set<std::string> out;
    // Each pass starts at an opening tick and leaves at on the closing one, so the next search
    // begins after the pair. In "`a`, `b`" the first pass has at 0 and end 2 and takes one
    // character, "a"; the next opening tick is found at 5. A cell without ticks gives an empty
    // set.
    for (std::size_t at = cell.find('`'); at != std::string::npos; at = cell.find('`', at + 1)) {
        const std::size_t end = cell.find('`', at + 1);
        out.insert(cell.substr(at + 1, end - at - 1));
        at = end;
    }
    return out;
}

TEST(ContentValidation, TheLevelFormatListsEveryPropKind) {
    const auto kinds = level_format_table("Prop kinds");
    // Fatal, because the loop below uses one index for both lists. The rows must also be in the
    // same order as prop_kinds(), not merely be the same set.
    ASSERT_EQ(kinds.size(), prop_kinds().size()) << "LEVELS.md, Prop kinds";
    std::set<std::string> documented_fields;
    // One row may describe several fields, so every ticked word of its first cell counts as
    // documented.
    for (const auto& row : level_format_table("Prop fields")) {
        const std::set<std::string> named = code_words(row.at(0));
        documented_fields.insert(named.begin(), named.end());
    }
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const PropKind& kind = prop_kinds()[i];
        // The first three cells are read by index below: type, required fields and optional
        // fields. A shorter row stops the test before that.
        ASSERT_GE(kinds[i].size(), 3u) << "LEVELS.md row " << i;
        // Comparing whole sets also catches a row that names a second type beside the right one.
        EXPECT_EQ(code_words(kinds[i][0]), std::set<std::string>{kind.type}) << "row " << i;
        EXPECT_EQ(code_words(kinds[i][1]), kind.required) << kind.type << ": required";
        EXPECT_EQ(code_words(kinds[i][2]), kind.optional) << kind.type << ": optional";
        // Goes through pointers so that the two sets are not copied into the list.
        for (const std::set<std::string>* fields : {&kind.required, &kind.optional})
            for (const std::string& f : *fields)
                EXPECT_TRUE(documented_fields.count(f))
                    << kind.type << "." << f << ": not in Prop fields";
    }
}

TEST(ContentValidation, OnlyWebAddressesCountAsLinks) {
    // Besides other schemes, the refused links cover an address with nothing after the slashes,
    // one whose host is empty before the path, and ones with a space or a line break inside.
    const struct {
        const char* link;
        bool web;
    } cases[] = {
        {"https://store.example/game", true},
        {"http://example.org", true},
        {"HTTPS://store.example/game", false},  // the shipped files use lower case; so must edits
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://", false},
        {"https:///path", false},
        {"https://a.example/with space", false},
        {"https://a.example/\nSet-Cookie", false},
        {"", false},
        {"store.example", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_web_link(c.link), c.web) << c.link;
}

// The level builder and the content check agree on the kinds of prop.
TEST(ContentValidation, EveryPropKindHasABuilder) {
    for (const PropKind& kind : prop_kinds()) EXPECT_TRUE(has_prop_builder(kind.type)) << kind.type;
    // Guards the loop above: a lookup that said yes to every name would pass it, but not this.
    EXPECT_FALSE(has_prop_builder("cannon"));
}

// Content is read once, when the host starts: files that go or break while the game runs change
// nothing, and every scene still loads.
TEST(ContentValidation, AFileRemovedWhileRunningCannotEndTheRun) {
    // Declared before the host, so the host reads the copy when it starts, and the folder outlives
    // the host.
    ContentCopy copy;
    HostOptions options;
    options.temporary_store = true;
    Host host(options);
    host.engine().log().set_enabled(false);
    // Removed only after the host is built. Level 3's own file is among them, and that is the
    // level the loop below asks for.
    for (const char* file : {"levels/level_3.json", "gameplay.json", "missions.json", "menu.json",
                             "rewards.json", "promos.json", "links.json"})
        copy.remove(file);
    // The menu comes twice, so returning to it from a level is tried as well as the first visit.
    for (const char* scene : {"MainMenu", "main_scene", "MainMenu"}) {
        // Set again in every pass, so main_scene is asked for level 3 whatever the scene before it
        // left in the store.
        host.prefs().set_int("level_num", 3);
        host.prefs().set_string("level_name", "level_3");
        host.engine().load_scene(scene);
        // The load and the first frame are checked separately, so a failure tells which of the two
        // threw.
        EXPECT_NO_THROW(host.engine().apply_pending_load()) << scene;
        EXPECT_NO_THROW(host.engine().frame(1.0f / 60.0f)) << scene;
        // Fatal, because the next line dereferences the scene.
        ASSERT_NE(host.engine().scene(), nullptr);
        EXPECT_EQ(host.engine().scene()->name(), scene);
    }
    EXPECT_EQ(host.content().links.store_page.rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace br::test
