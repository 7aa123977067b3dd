// Bytes the game writes to its data folder in a minute of play: flash wear and battery on a phone.
// Counted as every byte the process hands to write calls (/proc/self/io "wchar"; the game logs
// nothing here, so they are the store's), for the game as it saves now and, measured beside it in
// the same run, for a commit at the end of every frame (how it saved before). A store made by an
// earlier build keeps its 4 KiB pages (a new one has 1 KiB pages): both are measured.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/host.hpp"
#include "app/script.hpp"
#include "level/pause_resume.hpp"
#include "progress/keys.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kMinute = 3600;  // frames

std::uint64_t bytes_written_so_far() {
    std::ifstream io("/proc/self/io");
    std::string name;
    std::uint64_t value = 0;
    while (io >> name >> value) {
        if (name == "wchar:") return value;
    }
    return 0;
}

// A data folder of its own, removed afterwards.
class DataFolder {
public:
    DataFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "br-save-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~DataFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A store file as an earlier build made it: SQLite's default 4 KiB pages.
void make_store_of_an_earlier_build(const std::string& data) {
    sqlite3* db = nullptr;
    if (sqlite3_open((data + "/prefs.db").c_str(), &db) == SQLITE_OK)
        sqlite3_exec(db, "PRAGMA page_size=4096; CREATE TABLE made(x); DROP TABLE made;", nullptr,
                     nullptr, nullptr);
    sqlite3_close(db);
}

std::unique_ptr<br::Host> game_on(const std::string& data, bool earlier_store) {
    if (earlier_store) make_store_of_an_earlier_build(data);
    br::HostOptions options;
    options.data_dir = data;
    auto host = std::make_unique<br::Host>(options);
    host->engine().log().set_enabled(false);
    return host;
}

// Both ways of saving, on a new store and on one an earlier build made; each repetition is one
// minute of play from a fresh folder.
void each_way_of_saving(benchmark::internal::Benchmark* b) {
    b->ArgNames({"commit_every_frame", "store_of_an_earlier_build"})
        ->ArgsProduct({{0, 1}, {0, 1}})
        ->Iterations(1)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true)
        ->Unit(benchmark::kMillisecond);
}

// A count of the whole run as a figure of one minute.
void per_minute(benchmark::State& state, const char* name, double count) {
    state.counters[name] = benchmark::Counter(count / static_cast<double>(state.iterations()));
}

// A minute in level 19 (its countdown is the longest, 110 s), from the closed mission panel on:
// the countdown changes every frame, nothing else does.
void BM_MinuteInALevel(benchmark::State& state) {
    const bool every_frame = state.range(0) != 0;
    const bool earlier_store = state.range(1) != 0;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DataFolder data;
        auto host = game_on(data.path(), earlier_store);
        br::Engine& e = host->engine();
        e.prefs().set_string(br::keys::level_name, br::keys::level_name_of(19));
        e.prefs().set_int(br::keys::level_num, 19);
        e.load_scene("main_scene");
        e.apply_pending_load();
        e.frame(kFrame);
        e.find_component<br::pause_resume>()->Instruction_panel();
        e.frame(kFrame);
        state.ResumeTiming();
        const std::uint64_t before = bytes_written_so_far();
        for (int frame = 0; frame < kMinute; ++frame) {
            e.frame(kFrame);
            if (every_frame) host->prefs().commit();
        }
        bytes += bytes_written_so_far() - before;
    }
    per_minute(state, "bytes_per_minute", static_cast<double>(bytes));
}
BENCHMARK(BM_MinuteInALevel)->Apply(each_way_of_saving);

std::string level_script(int level) {
    std::ifstream in(std::string(BR_SOURCE_DIR) + "/tests/scenarios/levels/level_" +
                     std::to_string(level) + ".brs");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A minute of the bot winning levels one after another: wins, stars and coins saved at once,
// scene loads, the countdown in every level.
void BM_MinuteOfLevelsWon(benchmark::State& state) {
    const bool every_frame = state.range(0) != 0;
    const bool earlier_store = state.range(1) != 0;
    std::uint64_t bytes = 0;
    int levels = 0;
    for (auto _ : state) {
        state.PauseTiming();
        DataFolder data;
        auto host = game_on(data.path(), earlier_store);
        int frames = 0;
        br::ScriptRunner runner(*host, [&] {
            ++frames;
            if (every_frame) host->prefs().commit();
        });
        state.ResumeTiming();
        const std::uint64_t before = bytes_written_so_far();
        for (int level = 1; frames < kMinute; level = level % 20 + 1) {
            ++levels;
            std::istringstream lines(level_script(level));
            std::string line;
            while (frames < kMinute && std::getline(lines, line)) {
                auto words = br::split_words(line);
                if (words && !words->empty()) (void)runner.execute(*words);
            }
        }
        bytes += bytes_written_so_far() - before;
    }
    per_minute(state, "bytes_per_minute", static_cast<double>(bytes));
    per_minute(state, "levels_per_minute", levels);
}
BENCHMARK(BM_MinuteOfLevelsWon)->Apply(each_way_of_saving);

}  // namespace

BENCHMARK_MAIN();
