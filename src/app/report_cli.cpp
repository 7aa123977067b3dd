// The level report: analytics events of the local store counted per level.
#include "app/report_cli.hpp"

#include <filesystem>
#include <map>
#include <ostream>

#include <fmt/format.h>

#include "app/progress_cli.hpp"
#include "servers/prefs/folder_lock.hpp"
#include "servers/prefs/prefs_file.hpp"
#include "servers/prefs/store.hpp"

#include <sys/stat.h>

namespace br {

namespace {

// Turns the analytics events recorded in the local store into a table of starts, wins and losses
// for each level. print_level_report finds the store, opens it in the way the folder's lock state
// allows, and hands the events to tally_levels, whose rows go straight to format_level_report. The
// level number is part of the event's name, so split_level_event decides which events can count at
// all. No state is kept between calls.
constexpr int kLevels = 20;

// "12 Level_Complete" -> 12 and the rest after the space; false for any other name.
bool split_level_event(const std::string& name, int& level, std::string& what) {
    const std::size_t space = name.find(' ');
    // At most nine characters may stand before the space, so the largest number, 999999999, still
    // fits an int and std::stoi below cannot overflow.
    if (space == std::string::npos || space == 0 || space > 9) return false;
    for (std::size_t i = 0; i < space; ++i) {
        // A minus is taken only as the first character and only with something after it: "-1
        // LevelStart" gives level -1, while "- LevelStart" has its space at 1 and is refused
        // before std::stoi could throw.
        if ((name[i] < '0' || name[i] > '9') && !(i == 0 && name[i] == '-' && space > 1))
            return false;
    }
    level = std::stoi(name.substr(0, space));
    what = name.substr(space + 1);
    return true;
}

// Finished plays that were won, as a whole percentage; nothing when none finished.
std::string share_won(const LevelTally& t, bool csv) {
    const int finished = t.won + t.lost;
    // Also keeps the divisions below from dividing by zero.
    if (finished == 0) return csv ? "" : "-";
    // CSV gets a fraction and the text table a percentage: 3 won and 1 lost give 0.750 or 75%.
    if (csv) return fmt::format("{:.3f}", static_cast<double>(t.won) / finished);
    return fmt::format("{:.0f}%", 100.0 * t.won / finished);
}

}  // namespace

std::vector<LevelTally> tally_levels(const std::vector<prefs::Event>& events) {
    std::map<int, LevelTally> by_level;
    for (int n = 1; n <= kLevels; ++n) by_level[n].level = n;
    for (const prefs::Event& event : events) {
        int level = 0;
        std::string what;
        if (!split_level_event(event.name, level, what)) continue;
        int LevelTally::*counter = what == "LevelStart"       ? &LevelTally::started
                                   : what == "Level_Complete" ? &LevelTally::won
                                   : what == "Level_Fail"     ? &LevelTally::lost
                                                              : nullptr;
        // Tested before by_level is indexed, because operator[] would add a row for an event such
        // as "25 Other" that counts nothing.
        if (counter == nullptr) continue;
        LevelTally& t = by_level[level];
        t.level = level;
        ++(t.*counter);
    }
    std::vector<LevelTally> rows;
    // The map is ordered by level, so rows come out ascending, with a negative level ahead of 1.
    for (const auto& [level, tally] : by_level) rows.push_back(tally);
    return rows;
}

std::string format_level_report(const std::vector<LevelTally>& rows, bool csv) {
    LevelTally all;
    std::string text = csv ? "level,started,won,lost,won_share\n"
                           : fmt::format("{:>5}  {:>7}  {:>5}  {:>5}  {:>5}\n", "level", "started",
                                         "won", "lost", "won %");
    for (const LevelTally& t : rows) {
        all.started += t.started;
        all.won += t.won;
        all.lost += t.lost;
        text += csv ? fmt::format("{},{},{},{},{}\n", t.level, t.started, t.won, t.lost,
                                  share_won(t, true))
                    : fmt::format("{:>5}  {:>7}  {:>5}  {:>5}  {:>5}\n", t.level, t.started, t.won,
                                  t.lost, share_won(t, false));
    }
    // The total's share comes from the summed counts, not from averaging the rows: 1 won of 1 and
    // 1 won of 3 make 2 of 4, 50%. CSV has no such row, so each line after its header is one
    // level.
    if (!csv)
        text += fmt::format("{:>5}  {:>7}  {:>5}  {:>5}  {:>5}\n", "all", all.started, all.won,
                            all.lost, share_won(all, false));
    return text;
}

int print_level_report(const std::string& data_dir, bool csv, std::ostream& out,
                       std::ostream& err) {
    const std::string dir = data_dir.empty() ? default_data_dir() : data_dir;
    const std::string path = store_path_in(dir);
    struct stat st {};
    // Checked before opening, so that a player with no store yet gets a different message from one
    // whose path names a folder or a device.
    if (::stat(path.c_str(), &st) != 0) {
        err << "no recorded games at " << path << "\n";
        return 1;
    }
    if (!S_ISREG(st.st_mode)) {
        err << "cannot read " << path << ": it is not a regular file\n";
        return 1;
    }
    prefs::ValueMap values;
    std::vector<prefs::Event> events;
    const auto note = [&err](const std::string& line) { err << "note: " << line << '\n'; };
    // A running game owns the folder: read a copy taken in one read transaction, which neither
    // blocks its saves nor leaves anything behind.
    const FolderLock lock = FolderLock::take(dir);
    const auto opened = lock.state() == FolderLock::State::InUse
                            ? prefs::PrefsFile::open_snapshot(path, values, events, note)
                            : prefs::PrefsFile::open_for_reading(path, values, events, note);
    if (!opened.file) {
        err << "cannot read " << path << ": " << opened.reason << "\n";
        return 1;
    }
    // Left out of CSV, whose first line must be the header. The number covers every event read,
    // including those the table does not count.
    if (!csv) out << fmt::format("{} event(s) recorded in {}\n", events.size(), path);
    out << format_level_report(tally_levels(events), csv);
    return 0;
}

}  // namespace br
