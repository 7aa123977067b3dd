// A headless game in level N, its mission panel closed, one frame into play: where the
// benchmarks of a level's frames, shots and calls start.
#pragma once

#include <memory>

#include "app/host.hpp"
#include "level/pause_resume.hpp"
#include "progress/keys.hpp"

inline std::unique_ptr<br::Host> level_in_play(int n, float frame) {
    br::HostOptions options;
    options.temporary_store = true;
    auto host = std::make_unique<br::Host>(options);
    br::Engine& e = host->engine();
    e.log().set_enabled(false);
    e.prefs().set_string(br::keys::level_name, br::keys::level_name_of(n));
    e.prefs().set_int(br::keys::level_num, n);
    e.load_scene("main_scene");
    e.apply_pending_load();
    e.frame(frame);
    e.find_component<br::pause_resume>()->Instruction_panel();
    e.frame(frame);
    return host;
}
