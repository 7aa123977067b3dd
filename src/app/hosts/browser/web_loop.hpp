// The game in the browser: one engine frame per animation frame, touch and mouse through the window
// back end, the store written back to the browser's storage after each commit, links in a new tab.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/frame_pacer.hpp"
#include "app/host.hpp"
#include "app/scene_view.hpp"
#include "app/window_input.hpp"
#include "platform/audio/audio.hpp"
#include "platform/gl/window.hpp"

namespace br::web {

class WebLoop {
public:
    // Opens the canvas, the sound and the store under kDataDir, and loads the start-up scene.
    // nullptr (after a line on the console) when the browser gives no WebGL 2.
    static std::unique_ptr<WebLoop> start();
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // One animation frame: input, an engine frame when the target rate allows, drawing, saving.
    void animation_frame();

    Host& host() { return *host_; }
    const SceneView& view() const { return view_; }

private:
    WebLoop() = default;
    void handle_input();
    void draw();
    void open_new_links();
    void save_if_committed();

    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Audio> audio_;
    std::unique_ptr<AudioSink> speaker_;
    std::unique_ptr<Host> host_;
    SceneView view_;
    std::unique_ptr<WindowInput> input_;
    FramePacer pacer_{0.0};
    bool drawn_ = false;
    std::size_t links_opened_ = 0;
    std::uint64_t saved_commits_ = 0;  // the store's commit count at the last copy to storage
};

}  // namespace br::web
