// playtest [RUNS] [--seed S] [--levels A-B] [--min-share X] [--jobs N] [--phone] [--aim-assist
// on|off]: plays every level RUNS times with human limits, prints a table per level and fails when
// a level 1..19 is won too rarely.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "level_run.hpp"

namespace {

using br::playtest::RunResult;

struct Options {
    int runs = 100;
    std::uint32_t seed = 1;
    std::vector<int> levels;  // empty: 1..20
    double min_share = 0.9;
    // Counts levels in play at once, not runs: one child plays all runs of its level, so with two
    // levels chosen a value of 6 still gives only two children.
    int jobs = 6;
    bool verbose = false;  // one line per run on standard error
    br::playtest::Screen screen;
};

// Returns 2 so main can pass it straight on as the exit status, apart from 1, which main returns
// when a level is won too rarely.
int usage() {
    std::fprintf(stderr,
                 "usage: playtest [RUNS] [--seed S] [--levels A-B] [--min-share X] [--jobs N] "
                 "[--phone] [--aim-assist on|off] [--verbose]\n");
    return 2;
}

// Fills `o` from left to right and returns false for anything it cannot use. The std::sto* calls
// throw on text that is not a number, and the catch turns that into the same false. An option that
// lacks its value matches no branch with `has_value` and ends in the final else.
bool parse(int argc, char** argv, Options& o) {
    try {
        for (int i = 1; i < argc; ++i) {
            const std::string a = argv[i];
            const bool has_value = i + 1 < argc;
            if (a == "--seed" && has_value) {
                o.seed = static_cast<std::uint32_t>(std::stoul(argv[++i]));
            } else if (a == "--levels" && has_value) {
                // "A-B" ranges and single levels, comma separated: "1-11,13-20".
                std::string v = argv[++i];
                // The `<=` lets one more pass run after a trailing comma, where the empty part
                // makes stoi throw and the list is refused. For "1-11,13-20" the parts start at 0
                // and 5, then `at` becomes 11, past the size of 10, and the loop ends.
                for (std::size_t at = 0; at <= v.size();) {
                    const std::size_t comma = std::min(v.find(',', at), v.size());
                    const std::string part = v.substr(at, comma - at);
                    const auto dash = part.find('-');
                    const int a0 = std::stoi(part.substr(0, dash));
                    const int b0 =
                        dash == std::string::npos ? a0 : std::stoi(part.substr(dash + 1));
                    if (a0 < 1 || b0 > 20 || a0 > b0) return false;
                    // Repeats are kept: "1-3,2" plays level 2 twice, with the same seeds, and
                    // gives it two rows.
                    for (int n = a0; n <= b0; ++n) o.levels.push_back(n);
                    at = comma + 1;
                }
            } else if (a == "--min-share" && has_value) {
                o.min_share = std::stod(argv[++i]);
            } else if (a == "--jobs" && has_value) {
                o.jobs = std::stoi(argv[++i]);
            } else if (a == "--phone") {
                o.screen.window = br::playtest::kPhoneWindow;
            } else if (a == "--aim-assist" && has_value) {
                const std::string v = argv[++i];
                if (v != "on" && v != "off") return false;
                o.screen.aim_assist = v == "on";
            } else if (a == "--verbose") {
                o.verbose = true;
            } else if (!a.empty() && a[0] != '-') {
                o.runs = std::stoi(a);
            } else {
                return false;
            }
        }
    } catch (const std::exception&) {
        return false;
    }
    if (o.levels.empty())
        for (int n = 1; n <= 20; ++n) o.levels.push_back(n);
    return o.runs > 0 && o.jobs > 0;
}

// Crosses the pipe as raw bytes, so it must stay trivially copyable: a string or vector in here
// would arrive as pointers into the child's memory. That is why the drags travel separately.
struct LevelStats {
    int level = 0, runs = 0, won = 0, grants = 0;
    int stars[4] = {0, 0, 0, 0};
    double shots = 0, seconds = 0;  // sums over the won runs
    double drags_per_bottle = 0;    // median over the runs that broke a bottle
    int looks = 0;                  // looks about, over all runs
};

// A level's figures and each run's drags per bottle (for the runs that broke one).
struct Played {
    LevelStats stats;
    std::vector<double> drags;
};

// Takes a copy because it sorts. An even count gives the mean of the middle two: {1, 2, 4, 10}
// gives 3.
double median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Runs of one level, in a child process: the game's statics are per process.
Played play(int level, const Options& o) {
    Played p;
    LevelStats& s = p.stats;
    std::vector<double>& drags = p.drags;
    s.level = level;
    for (int r = 0; r < o.runs; ++r) {
        // Depends only on the base seed, level and run, so a result does not change with `jobs` or
        // with which other levels are played. Seed 1, level 2, run 0 gives 1000003 + 2018 =
        // 1002021; larger values wrap, being unsigned.
        const std::uint32_t seed = o.seed * 1000003u + static_cast<std::uint32_t>(level * 1009 + r);
        const RunResult res =
            br::playtest::play_level(level, seed, br::playtest::HumanLimits{}, o.screen);
        ++s.runs;
        s.grants += res.grants;
        s.looks += res.looks;
        // A run that broke nothing has no ratio and would divide by zero.
        if (res.bottles > 0) drags.push_back(static_cast<double>(res.drags) / res.bottles);
        if (o.verbose)
            std::fprintf(stderr, "level %d run %d: %s, %d shots, %.1f s, %d stars, %d drags\n",
                         level, r, res.won ? "won" : "lost", res.shots, res.seconds, res.stars,
                         res.drags);
        // Grants, looks and drags above count lost runs too; stars, shots and time below cover won
        // runs only.
        if (!res.won) continue;
        ++s.won;
        // Clamped because the rating is used as an index into four slots.
        ++s.stars[std::min(3, std::max(0, res.stars))];
        s.shots += res.shots;
        s.seconds += res.seconds;
    }
    s.drags_per_bottle = median(drags);
    return p;
}

// write may take fewer bytes than asked, so it goes on from where the last call stopped.
bool write_all(int fd, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool read_all(int fd, void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, at, size);
        // Zero means the writing end was closed before `size` bytes came, as when a child died
        // early.
        if (n <= 0) return false;
        at += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Stats, count, then the drags: receive must read in this same order. Both ends are the same
// program after fork, so sizes and layout agree.
bool send(int fd, const Played& p) {
    const std::size_t n = p.drags.size();
    return write_all(fd, &p.stats, sizeof p.stats) && write_all(fd, &n, sizeof n) &&
           write_all(fd, p.drags.data(), n * sizeof(double));
}

// A short or implausible message yields a result with just the level set. Its zero runs become a
// share of 0 in main, so a crashed child fails a level 1..19 under the default bound instead of
// vanishing from the table.
Played receive(int fd, int level) {
    Played p;
    std::size_t n = 0;
    if (!read_all(fd, &p.stats, sizeof p.stats) || !read_all(fd, &n, sizeof n) || n > 1u << 24)
        return Played{LevelStats{level}, {}};
    p.drags.resize(n);
    if (!read_all(fd, p.drags.data(), n * sizeof(double))) return Played{LevelStats{level}, {}};
    return p;
}

std::vector<Played> play_all(const Options& o) {
    struct Child {
        pid_t pid;
        int fd;
        int level;
    };
    std::vector<Played> out;
    std::vector<Child> running;
    auto reap = [&](Child c) {
        // Read before waiting: a child whose data overfills the pipe blocks in write until it is
        // read, so waiting first could hang both.
        Played s = receive(c.fd, c.level);
        close(c.fd);
        int status = 0;
        waitpid(c.pid, &status, 0);
        out.push_back(std::move(s));
    };
    for (const int level : o.levels) {
        if (static_cast<int>(running.size()) >= o.jobs) {
            // Takes the oldest child even if a later one is done, which keeps the results in the
            // order of `o.levels`.
            reap(running.front());
            running.erase(running.begin());
        }
        int fds[2];
        if (pipe(fds) != 0) std::exit(1);
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            // _exit leaves without running the exit handlers and stdio flushes inherited from the
            // parent.
            _exit(send(fds[1], play(level, o)) ? 0 : 1);
        }
        // While the parent held this end open, receive would never see the end of the data from a
        // child that died.
        close(fds[1]);
        running.push_back({pid, fds[0], level});
    }
    for (const Child& c : running) reap(c);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) return usage();
    const std::vector<Played> all = play_all(o);
    std::printf(
        "| Level | Won | 3 / 2 / 1 stars | Shots used | Time used | Drags per bottle | "
        "Looks about | Grants |\n");
    std::printf("|---|---|---|---|---|---|---|---|\n");
    bool pass = true;
    int runs = 0, won_runs = 0;  // levels 1..19
    std::vector<double> drags;   // levels 1..19, every run that broke a bottle
    for (const Played& p : all) {
        const LevelStats& s = p.stats;
        if (s.level <= 19) {
            runs += s.runs;
            won_runs += s.won;
            drags.insert(drags.end(), p.drags.begin(), p.drags.end());
        }
        const double share = s.runs ? static_cast<double>(s.won) / s.runs : 0.0;
        // With no wins the sums are 0 too, so dividing by 1 prints zeros.
        const double won = s.won ? s.won : 1;
        std::printf(
            "%s\n",
            fmt::format(
                "| {} | {:.0f} % | {} / {} / {} | {:.1f} | {:.1f} s | {:.2f} | {:.1f} | {} |",
                s.level, share * 100, s.stars[3], s.stars[2], s.stars[1], s.shots / won,
                s.seconds / won, s.drags_per_bottle,
                static_cast<double>(s.looks) / std::max(1, s.runs), s.grants)
                .c_str());
        // Level 20 is shown but never decides the result. A share equal to the bound passes: 90 of
        // 100 meets 0.9.
        if (s.level <= 19 && share < o.min_share) pass = false;
    }
    std::printf(
        "%d runs per level, seed %u, %gx%g points, aim assist %s; levels 1..19 need %.0f "
        "%%: %s\n",
        o.runs, o.seed, o.screen.window.x, o.screen.window.y, o.screen.aim_assist ? "on" : "off",
        o.min_share * 100, pass ? "pass" : "FAIL");
    // Skipped when no run of levels 1..19 was counted, as with "--levels 20". The median pools
    // single runs, not the levels' medians.
    if (runs > 0)
        std::printf(
            "levels 1..19: %d of %d runs won (%.1f %%); drags per bottle, median of those "
            "runs: %.2f\n",
            won_runs, runs, 100.0 * won_runs / runs, median(drags));
    return pass ? 0 : 1;
}
