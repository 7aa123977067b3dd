// What the preference store costs a frame: one write, and the end-of-frame commit of three keys.
#include "servers/prefs/store.hpp"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

namespace {

// A store on a real file in a directory of its own, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "br-prefs-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) dir_ = pattern;
        store_ = br::PrefStore::open(dir_ + "/prefs.db", nullptr);
    }
    ~BenchStore() {
        store_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    br::PrefStore& operator*() { return *store_; }
    bool persistent() const { return store_->persistent(); }

private:
    std::string dir_;
    std::unique_ptr<br::PrefStore> store_;
};

void BM_SetInt(benchmark::State& state) {
    BenchStore bench;
    br::PrefStore& store = *bench;
    const std::string key = "coins";
    int value = 0;
    for (auto _ : state) store.set_int(key, ++value);  // a new value each time: a real change
    state.counters["persistent"] = bench.persistent();
}
BENCHMARK(BM_SetInt);

void BM_CommitThreeDirtyKeys(benchmark::State& state) {
    BenchStore bench;
    br::PrefStore& store = *bench;
    const std::string keys[] = {"coins", "level", "score"};
    int value = 0;
    for (auto _ : state) {
        ++value;
        for (const std::string& key : keys) store.set_int(key, value);
        store.commit();
    }
    state.counters["persistent"] = bench.persistent();
}
BENCHMARK(BM_CommitThreeDirtyKeys);

}  // namespace

BENCHMARK_MAIN();
