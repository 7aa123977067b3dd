// The script runner: words, values, and the game program run end to end on scripts.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/script.hpp"

namespace br {
namespace {

namespace fs = std::filesystem;

// Checks the script language from its parts up to whole runs. The first tests call split_words()
// and the formatters directly; the rest go through run_game(), which starts the real program on a
// script and hands back its exit code and both output streams. Exit code 0 means that the script
// held, 1 that a line of it failed, and 2 that the command line was unusable. Messages are
// compared as text, so their wording and line numbers are part of what is tested.
TEST(ScriptWords, QuotesGroupAndHashEndsTheLine) {
    struct Case {
        const char* line;
        std::vector<std::string> words;
    };
    // Quotes keep inner spaces and a # as they are and can make an empty word, so the pref line
    // gives five words. Outside quotes a # drops the rest of the line, which may leave no words at
    // all.
    const Case cases[] = {
        {"expect pref.level_name level_3", {"expect", "pref.level_name", "level_3"}},
        {"set Text.text \"Bottles  :  2\"  # two spaces kept",
         {"set", "Text.text", "Bottles  :  2"}},
        {"  # only a comment", {}},
        {"pref set string k \"\"", {"pref", "set", "string", "k", ""}},
        {"print \"a#b\"", {"print", "a#b"}},
    };
    for (const Case& c : cases) {
        auto words = split_words(c.line);
        // The result is empty for a line that cannot be split, such as one with an open quote, so
        // it is checked before it is dereferenced.
        ASSERT_TRUE(words) << c.line;
        EXPECT_EQ(*words, c.words) << c.line;
    }
    EXPECT_FALSE(split_words("print \"open"));
}

TEST(ScriptValues, FloatsPrintShortestFixed) {
    // Whole numbers print without a point, and small ones stay in plain digits instead of turning
    // into an exponent.
    EXPECT_EQ(format_float(30.0f), "30");
    EXPECT_EQ(format_float(0.0001f), "0.0001");
    EXPECT_EQ(format_float(29.5f), "29.5");
    EXPECT_EQ(format_float(-1.25f), "-1.25");
    EXPECT_EQ(format_value(Vec3(1, 2.5f, -3)), "1 2.5 -3");
}

// Runs the game program on a script; returns the exit code and what it wrote to stderr.
struct RunResult {
    // The exit status, or -1 if the command did not end by exiting.
    int code;
    std::string out, err;
};

// Writes the script into a temporary directory, runs the program through the shell with its output
// sent to two files there, reads both back and removes the directory. extra_args goes into the
// command unquoted, so the shell splits it at spaces: "--scene 57" arrives as two arguments.
RunResult run_game(const std::string& script, const std::string& extra_args = "") {
    // The process id keeps test processes running side by side apart. Runs within one process
    // share the path, so they must follow one another.
    const fs::path dir = fs::temp_directory_path() / ("br-runner-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path script_file = dir / "script.brs", out = dir / "out.txt", err = dir / "err.txt";
    // The unnamed stream closes at the end of this statement, so the script is fully written
    // before the program opens it.
    std::ofstream(script_file) << script;
    const std::string cmd = std::string(BR_GAME_BINARY) + " --headless --script " +
                            script_file.string() + " " + extra_args + " >" + out.string() + " 2>" +
                            err.string();
    const int status = std::system(cmd.c_str());
    auto slurp = [](const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    };
    // The status from std::system() is a wait status and needs the macros to yield the exit code.
    // Both files are read here, before their directory goes.
    RunResult r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, slurp(out), slurp(err)};
    fs::remove_all(dir);
    return r;
}

TEST(ScriptProgram, RunsAScriptEndToEnd) {
    const RunResult r = run_game(
        "pref set int Tcoins 40\n"
        "pref set string note \"two  words\"\n"
        "pref set string level_name level_1\n"
        "pref set int level_num 1\n"
        "load main_scene\n"
        "frames 3\n"
        "expect pref.Tcoins 40\n"
        "expect pref.note \"two  words\"\n"
        "expect scene \"2 main_scene\"\n"
        "expect scenes.count 1\n"
        "pref delete Tcoins\n"
        "expect pref.Tcoins <none>\n"
        "print complete_failed.timeleft\n");
    EXPECT_EQ(r.code, 0) << r.err;
    // The comparison covers the whole of stdout, so it also shows that commands and expectations
    // that succeed print nothing there.
    EXPECT_EQ(r.out, "complete_failed.timeleft = 30\n");
}

TEST(ScriptProgram, FirstFailureNamesItsLineAndExitsOne) {
    const RunResult r =
        run_game("frames 1\n# a comment\nexpect pref.Tcoins 5\nexpect pref.Tcoins 6\n");
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, "line 3: pref.Tcoins is <none>, expected 5\n");
}

TEST(ScriptProgram, UnknownWordsAndBadArgumentsFail) {
    for (const char* line : {"jump 3", "frames x", "load nowhere", "press nobody.nothing",
                             "call Nope.x", "expect Nope.x 1", "pref set int k 1.5"}) {
        const RunResult r = run_game(std::string(line) + "\n");
        EXPECT_EQ(r.code, 1) << line;
        EXPECT_THAT(r.err, ::testing::HasSubstr("line 1: ")) << line;
    }
    EXPECT_EQ(run_game("", "--no-such-option").code, 2);
}

// Numbers that would make a run last for ever, or that cannot be read, end in a message at once.
TEST(ScriptProgram, TimeAndFrameCountsAreBounded) {
    struct Case {
        const char* script;
        const char* says;
    };
    // The frame cap applies to time as well: 2 s at a dt of 0.000001 is 2,000,000 frames, twice
    // what is allowed. An until whose condition never comes true ends at the same cap.
    const Case cases[] = {
        {"dt 1e-30\n", "dt must be 1e-06 to 86400 s, not 1e-30"},
        {"dt 0\n", "dt must be 1e-06 to"},
        {"dt 1e12\n", "dt must be 1e-06 to 86400 s, not 1e12"},
        {"dt 86401\n", "dt must be 1e-06 to 86400 s"},
        {"seconds 3e38\n", "seconds 3e38 is more than 1000000 frames"},
        {"dt 0.000001\nseconds 2\n", "is more than 1000000 frames"},
        {"frames 2000000\n", "at most 1000000 frames a command"},
        {"dt 0.000001\nuntil scene.name nowhere\n", "after 1000000 frames"},
        {"until scene.name nowhere -1\n", "bad seconds -1"},
    };
    for (const Case& c : cases) {
        const RunResult r = run_game(c.script);
        EXPECT_EQ(r.code, 1) << c.script;
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.says)) << c.script;
    }
    // The smallest frame time still runs: a second of it is a million frames, the cap itself.
    EXPECT_EQ(run_game("dt 0.000001\nseconds 0.5\n").code, 0);
    // 86400 is the upper limit itself and is accepted, while 86401 in the table is refused.
    EXPECT_EQ(run_game("dt 86400\nframes 3\n").code, 0);
}

// Start-up options the game cannot use are usage errors (exit 2) that say what was wrong.
TEST(ScriptProgram, BadStartUpOptionsAreUsageErrors) {
    struct Case {
        const char* args;
        const char* says;
    };
    // A scene may be given by number or name, and both fail alike when nothing matches. A size
    // must be two plain numbers around an x with nothing before or after; 10x10 has that form and
    // is still refused.
    const Case cases[] = {
        {"--scene 99999999999", "no scene 99999999999"},
        {"--scene 57", "no scene 57"},
        {"--scene -1", "no scene -1"},
        {"--scene nowhere", "no scene nowhere"},
        {"--size 540x960junk", "--size wants WxH"},
        {"--size 540", "--size wants WxH"},
        {"--size x960", "--size wants WxH"},
        {"--size 10x10", "--size wants WxH"},
        {"--size +540x960", "--size wants WxH"},
    };
    for (const Case& c : cases) {
        // The script is empty, so the failure can only come from the options.
        const RunResult r = run_game("", c.args);
        EXPECT_EQ(r.code, 2) << c.args;
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.says)) << c.args;
    }
    const RunResult by_index = run_game("expect scene.name MainMenu\n", "--scene 1");
    EXPECT_EQ(by_index.code, 0) << by_index.err;
}

// `call` and `press` hand their argument to the operation, which refuses one that does not fit:
// the run fails on that line and the level stays what it was.
TEST(ScriptProgram, AnArgumentThatDoesNotFitTheOperationFailsTheLine) {
    // The second number is 2^32 + 1, which would turn into 1 if it were cut to 32 bits; it has to
    // be refused, not wrapped.
    const struct {
        const char* line;
        const char* says;
    } cases[] = {
        {"call start_game.set_level_number banana",
         "line 4: set_level_number: \"banana\" is not a whole number"},
        {"call start_game.set_level_number 4294967297",
         "line 4: set_level_number: \"4294967297\" is too large for a whole number here (at most "
         "2147483647)"},
        {"call start_game.set_level_number -99999999999",
         "line 4: set_level_number: \"-99999999999\" is too small for a whole number here"},
        {"call start_game.set_level_number", "line 4: set_level_number needs an argument"},
        {"call start_game.Start_games banana", "line 4: Start_games takes no argument, not banana"},
    };
    for (const auto& c : cases) {
        const RunResult r = run_game(
            std::string("pref set int level_num 3\nload MainMenu\nframes 2\n") + c.line + "\n");
        EXPECT_EQ(r.code, 1) << c.line;
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.says)) << c.line;
    }
    // The same operation with a fitting argument goes through and changes the preference, so the
    // refusals above are due to the arguments.
    const RunResult good = run_game(
        "load MainMenu\nframes 2\ncall start_game.set_level_number 5\nexpect pref.level_num 5\n");
    EXPECT_EQ(good.code, 0) << good.err;
}

// A number beyond its type is called too large (or too small), not "no number"; a word of ten
// megabytes is repeated only in part.
TEST(ScriptProgram, MessagesSayWhatIsWrongWithANumberAndStayShort) {
    // script is a std::string because two of the cases are built at run time with ten million
    // characters. 1e39 lies above the largest float, about 3.4e38, and 1e-50 below the smallest,
    // about 1.4e-45.
    const struct {
        std::string script;
        const char* says;
    } cases[] = {
        {"frames 99999999999\n", "frames: \"99999999999\" is too large for a whole number here"},
        {"pref set int k 99999999999\n", "\"99999999999\" is too large for a whole number here"},
        {"pref set int k 12abc\n", "\"12abc\" is not a whole number"},
        {"pref set float k 1e39\n", "\"1e39\" is too large for a number here"},
        {"dt 1e-50\n", "\"1e-50\" is too small for a number here"},
        {"load MainMenu\nset start_game.RemoteLevelUnlock 99999999999\n",
         "\"99999999999\" is too large for a whole number here"},
        {"pref set int k " + std::string(10'000'000, '7') + "\n", "7777777... (10000000 bytes)"},
        {"jump" + std::string(10'000'000, 'x') + "\n", "unknown command jumpxxxx"},
    };
    for (const auto& c : cases) {
        const RunResult r = run_game(c.script);
        EXPECT_EQ(r.code, 1) << c.says;
        EXPECT_THAT(r.err, ::testing::HasSubstr(c.says));
        // The limit on the whole of stderr catches a message that would repeat the long word in
        // full.
        EXPECT_LT(r.err.size(), 500u) << c.says;
    }
}

TEST(ScriptProgram, DataDirKeepsProgressBetweenRunsAndTheDefaultStoreIsThrownAway) {
    // This directory is separate from the one run_game() removes after each run, so it outlives
    // the first run and the second can read the 7.
    const fs::path data = fs::temp_directory_path() / ("br-data-" + std::to_string(::getpid()));
    EXPECT_EQ(run_game("pref set int Tcoins 7\nframes 1\n", "--data-dir " + data.string()).code, 0);
    EXPECT_EQ(run_game("expect pref.Tcoins 7\n", "--data-dir " + data.string()).code, 0);
    // Without --data-dir the 9 must be gone by the next run, and the 7 kept in the data directory
    // must not show up either.
    EXPECT_EQ(run_game("pref set int Tcoins 9\nframes 1\n").code, 0);
    EXPECT_EQ(run_game("expect pref.Tcoins <none>\n").code, 0);
    fs::remove_all(data);
}

}  // namespace
}  // namespace br
