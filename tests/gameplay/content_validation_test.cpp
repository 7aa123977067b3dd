// The start-up check of the gameplay content: the shipped files pass, and a broken file stops the
// game with a message naming the file, the level and the field.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "scenes/content.hpp"
#include "scenes/level_content.hpp"

namespace br::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A copy of the real content folder in a temporary place, pointed at by BR_CONTENT_DIR.
class ContentCopy {
public:
    ContentCopy() {
        const fs::path source = content_dir();
        dir_ = fs::temp_directory_path() / fs::path("br-content-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::copy(source, dir_, fs::copy_options::recursive);
        ::setenv("BR_CONTENT_DIR", dir_.c_str(), 1);
    }
    ~ContentCopy() {
        ::unsetenv("BR_CONTENT_DIR");
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    ContentCopy(const ContentCopy&) = delete;
    ContentCopy& operator=(const ContentCopy&) = delete;

    void edit(const std::string& file, const std::function<void(json&)>& change) const {
        json doc;
        {
            std::ifstream in(dir_ / file);
            in >> doc;
        }
        change(doc);
        std::ofstream(dir_ / file) << doc.dump(2);
    }
    void remove(const std::string& file) const { fs::remove(dir_ / file); }

private:
    fs::path dir_;
};

// Level 3's props: crate, RB, crate, crate, OB, crate, GB, barrel, cactus.
struct BrokenCase {
    const char* what;
    const char* file;
    std::function<void(json&)> change;
    const char* message;
};

const BrokenCase kCases[] = {
    {"unknown prop", "levels/level_3.json", [](json& d) { d["props"][0]["type"] = "cannon"; },
     "level_3.json: level 3: props[0].type: unknown prop \"cannon\""},
    {"missing field", "levels/level_3.json", [](json& d) { d["props"][1].erase("position"); },
     "level_3.json: level 3: props[1].position: missing field"},
    {"misspelt field", "levels/level_3.json", [](json& d) { d["props"][1]["colour"] = "red"; },
     "level_3.json: level 3: props[1].colour: unknown field"},
    {"bottle count off the table", "levels/level_3.json", [](json& d) { d["props"].erase(4); },
     "level_3.json: level 3: props: 2 counted bottles, the level table says 3"},
    {"not a bottle name", "levels/level_3.json", [](json& d) { d["props"][6]["name"] = "gb"; },
     "level_3.json: level 3: props[6].name: \"gb\" is not a bottle name"},
    {"position not three numbers", "levels/level_3.json",
     [](json& d) {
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
};

TEST(ContentValidation, ShippedContentPasses) {
    EXPECT_NO_THROW(validate_level_content());
}

TEST(ContentValidation, BrokenFilesNameFileLevelAndField) {
    for (const BrokenCase& c : kCases) {
        ContentCopy copy;
        copy.edit(c.file, c.change);
        try {
            validate_level_content();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ContentError& e) {
            EXPECT_THAT(e.what(), ::testing::HasSubstr(c.message)) << c.what;
        }
    }
}

TEST(ContentValidation, MissingLevelFileIsNamed) {
    ContentCopy copy;
    copy.remove("levels/level_9.json");
    EXPECT_THROW(
        {
            try {
                validate_level_content();
            } catch (const ContentError& e) {
                EXPECT_THAT(e.what(), ::testing::HasSubstr("levels/level_9.json: cannot be read"));
                throw;
            }
        },
        ContentError);
}

}  // namespace
}  // namespace br::test
