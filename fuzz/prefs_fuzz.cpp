// Fuzz target: the preference store opened on a file holding arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz_support.hpp"
#include "servers/prefs/store.hpp"

namespace {

const br::fuzz::ScratchDir& scratch() {
    static const br::fuzz::ScratchDir dir("prefs");
    return dir;
}

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "prefs fuzz: %s\n", what);
    __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const br::fuzz::ScratchDir& dir = scratch();
    dir.clear();
    const std::string path = dir.path() + "/prefs.db";
    br::fuzz::write_file(path, data, size);

    // Whatever the file holds, the store opens (a damaged file is moved aside), every value reads
    // back, and a frame written now is there when the store is opened again.
    const int probe = static_cast<int>(size) + 1;
    bool persistent = false;
    {
        auto store = br::PrefStore::open(path, nullptr);
        for (const auto& entry : store->entries()) {
            if (!store->has(entry.key)) fail("a listed key is missing");
        }
        (void)store->events();
        store->set_int("Tcoins", probe);
        store->set_string("level_name", "level_1");
        store->append_event("1 LevelStart", {{"Level1", 1}});
        store->commit();
        persistent = store->persistent() && store->dirty_count() == 0;
    }
    if (persistent) {
        auto again = br::PrefStore::open(path, nullptr);
        if (again->get_int("Tcoins") != probe) fail("a committed int did not survive reopening");
        if (again->get_string("level_name") != "level_1") fail("a committed string was lost");
    }
    return 0;
}
