// The headless host: the game driven by the script runner, from a script file or standard input,
// with no window and no sound.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "app/host.hpp"
#include "app/options.hpp"
#include "app/script.hpp"

namespace br {

int run_headless(const AppOptions& options) {
    std::ifstream file;
    if (!options.script.empty()) {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "cannot read script %s\n", options.script.c_str());
            return 2;
        }
    }
    HostOptions host_options;
    host_options.data_dir = options.data_dir;
    host_options.temporary_store = options.data_dir.empty();
    host_options.content = options.content;
    Host host(host_options);
    if (!host.refusal().empty()) {
        std::fprintf(stderr, "%s\n", host.refusal().c_str());
        return 1;
    }
    if (!options.scene.empty()) start_scene(host.engine(), options.scene);
    ScriptRunner runner(host);
    return host.finish(runner.run(options.script.empty() ? std::cin : file));
}

}  // namespace br
