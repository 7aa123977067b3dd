// The game in the browser: one engine frame per animation frame, touch and mouse through the window
// back end, the canvas sized to a pixel budget, the store copied to the browser's storage by its
// sync rule, the network as the browser reports it, links in a new tab.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "app/frame_pacer.hpp"
#include "app/haptics.hpp"
#include "app/host.hpp"
#include "app/pixel_budget.hpp"
#include "app/redraw_rule.hpp"
#include "app/scene_view.hpp"
#include "app/screen_presence.hpp"
#include "app/storage_sync.hpp"
#include "app/store_notice.hpp"
#include "app/window_input.hpp"
#include "backend/audio/audio.hpp"
#include "backend/gl/window.hpp"

namespace br::web {

class WebLoop {
public:
    // A loop that is not started: start_step() until Done opens the canvas, the sound and the
    // store under kDataDir, and loads the start-up scene, one step a call. Failed when the
    // browser gives no WebGL 2 or the content is damaged, with the reason in words for the player.
    static std::unique_ptr<WebLoop> create();
    enum class Start { More, Done, Failed };
    Start start_step(std::string& error);
    ~WebLoop();
    WebLoop(const WebLoop&) = delete;
    WebLoop& operator=(const WebLoop&) = delete;

    // One animation frame: input, an engine frame when the target rate allows, drawing, saving.
    void animation_frame();

    // The page is being hidden or closed: the store is committed and copied now if anything waits.
    void flush_storage();
    // The page says it was hidden, put away or blurred (or is back): the sound stops at once, as no
    // animation frame may come while the tab is hidden.
    void set_away(ScreenPresence::Away why, bool away);

    // The browser's back button or the phone's back gesture: the game's back (back_action.hpp).
    void back();
    // The canvas lost its WebGL context: the loop stands still, a level in play is paused, and
    // every GL resource is let go; restored, they are all made again and play goes on.
    void context_lost();
    void context_restored();
    // The player left the goodbye screen for the game again.
    void back_from_goodbye();

    Host& host() { return *host_; }
    const SceneView& view() const { return view_; }
    // The store's message to the player as the last frame showed it ("" when none).
    std::string store_notice() const { return notice_.shown(notice_at_); }
    // How the frame is drawn, for the page's state: pixel ratio, samples, drawable size, GPU.
    std::string render_state_json() const;

private:
    WebLoop() = default;
    bool open_canvas(std::string& error);
    bool read_content(std::string& error);
    void load_first_scene();
    void handle_input();
    void draw(double now_s);
    void come_back(double now_s);
    void open_new_links();
    void save_if_committed(double now_s);
    void note_store_change();
    void ask_lasting_storage_after_a_win();
    void fit_canvas();
    void after_engine_frame();

    std::unique_ptr<render::Window> window_;
    std::unique_ptr<render::Audio> audio_;
    std::unique_ptr<AudioSink> speaker_;
    std::unique_ptr<Host> host_;
    HostOptions host_options_;  // gathered over the start's steps
    int start_steps_ = 0;
    SceneView view_;
    std::unique_ptr<WindowInput> input_;
    FramePacer pacer_{0.0};
    bool drawn_ = false;
    bool drew_last_frame_ = false;  // the last animation frame drew (its time says how fast)
    ScreenPresence presence_;
    RedrawRule redraw_;
    StoreNotice notice_;
    double notice_at_ = 0.0;
    std::size_t links_opened_ = 0;
    std::uint64_t seen_commits_ = 0;  // the store's commit count when last looked at
    double last_drawn_s_ = 0;
    std::size_t progress_print_ = 0;
    bool lasting_storage_asked_ = false;
    StorageSync sync_;
    PixelBudget pixels_;
    PixelBudget::Choice drawn_at_{0, 0};
    std::string gpu_;
    HapticsWatch haptics_;
    bool context_lost_ = false;
    bool player_acted_ = false;  // a touch, click or key reached the game
    bool said_goodbye_ = false;  // the game quit: the page shows its goodbye and nothing runs
};

}  // namespace br::web
