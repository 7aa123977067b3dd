// Fuzz target: the content loaders and checks on a content folder where one file holds the input.
// The first byte picks the file; the rest is its text. A loader may refuse a file only with a
// ContentError naming it; any other exception, a crash or a hang is a finding. A level the checks
// accept is then built and played for a few frames.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/host.hpp"
#include "content/content_file.hpp"
#include "content/levels.hpp"
#include "content/links.hpp"
#include "content/menu_content.hpp"
#include "fuzz_support.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace {

namespace fs = std::filesystem;

struct ContentCopy {
    br::fuzz::ScratchDir dir{"content"};
    // The files an input may stand for. The order is fixed (the corpus's first bytes depend on it):
    // add new files at the end.
    std::vector<std::string> files;
};

// A copy of the game's content folder that the inputs may overwrite, one file at a time.
void prepare(ContentCopy& c) {
    fs::copy(fs::path(BR_SOURCE_DIR) / "content", c.dir.path(), fs::copy_options::recursive);
    for (int level = 1; level <= br::kLevelCount; ++level)
        c.files.push_back("levels/level_" + std::to_string(level) + ".json");
    for (const char* name : {"gameplay.json", "missions.json", "links.json", "promos.json",
                             "menu.json", "rewards.json"})
        c.files.push_back(name);
    setenv("BR_CONTENT_DIR", c.dir.path().c_str(), 1);
}

const ContentCopy& content_copy() {
    static ContentCopy copy;
    static const bool ready = (prepare(copy), true);
    (void)ready;
    return copy;
}

bool starts_with(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// "levels/level_7.json" -> 7; 0 for any other file.
int level_of(const std::string& file) {
    if (!starts_with(file, "levels/level_")) return 0;
    return std::atoi(file.c_str() + 13);
}

void play_level(int level) {
    br::HostOptions options;
    options.temporary_store = true;
    br::Host host(options);
    host.engine().log().set_enabled(false);
    host.prefs().set_int(br::keys::level_num, level);
    host.prefs().set_string(br::keys::level_name, br::keys::level_name_of(level));
    host.engine().load_scene("main_scene");
    host.engine().apply_pending_load();
    for (int i = 0; i < 3; ++i) host.engine().frame(1.0f / 60.0f);
}

void load_with(const std::string& file) {
    if (file == "links.json") {
        (void)br::load_links();
        return;
    }
    if (file == "promos.json") {
        (void)br::load_promos();
        return;
    }
    if (file == "menu.json" || file == "rewards.json") {
        (void)br::load_menu_content();
        return;
    }
    br::validate_level_content();
    if (const int level = level_of(file); level >= 1 && level <= br::kLevelCount) play_level(level);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const ContentCopy& copy = content_copy();
    const std::string& file = copy.files[data[0] % copy.files.size()];
    const std::string path = copy.dir.path() + "/" + file;
    const std::string original = br::fuzz::read_file(path);
    br::fuzz::write_file(path, data + 1, size - 1);
    try {
        load_with(file);
    } catch (const br::ContentError&) {
        // a refusal naming the file: what the game is meant to do with a broken file
    }
    br::fuzz::write_file(path, reinterpret_cast<const std::uint8_t*>(original.data()),
                         original.size());
    return 0;
}
