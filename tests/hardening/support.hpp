// What the hardening tests share: a scratch folder, files in and out, and the game run as a
// program.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_dir.hpp"

namespace br::hardening {

using test::TempDir;

inline void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

inline std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct GameRun {
    int exit_code = -1;
    std::string out, err;
};

// Runs `program` with `args` (each quoted for the shell) and `env` assignments in front, from
// inside `dir`; standard output and error are kept.
inline GameRun run_program(const TempDir& dir, const std::string& program,
                           const std::vector<std::string>& args, const std::string& env = "") {
    std::string command = "cd '" + dir.path() + "' && " + env + " '" + program + "'";
    for (const std::string& a : args) command += " '" + a + "'";
    command += " >'" + dir.file("run.out") + "' 2>'" + dir.file("run.err") + "' </dev/null";
    const int status = std::system(command.c_str());
    GameRun run;
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = read_text(dir.file("run.out"));
    run.err = read_text(dir.file("run.err"));
    return run;
}

// The same with the game program.
inline GameRun run_game(const TempDir& dir, const std::vector<std::string>& args,
                        const std::string& env = "") {
    return run_program(dir, BR_GAME_BINARY, args, env);
}

// Whether this process may create files in a folder it made read-only (root may).
inline bool read_only_binds(const std::string& dir) {
    const std::string probe = dir + "/probe";
    std::FILE* f = std::fopen(probe.c_str(), "w");
    if (f == nullptr) return true;
    std::fclose(f);
    std::remove(probe.c_str());
    return false;
}

}  // namespace br::hardening
