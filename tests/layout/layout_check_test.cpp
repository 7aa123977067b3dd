// Every panel of every scene, opened the way a player opens it, checked at a phone size, a 4:3
// tablet size and the smallest phone the game is laid out for: texts inside their boxes and big
// enough to read, buttons inside the view and big enough for a thumb, no text or button under a
// banner that is up.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/host.hpp"
#include "layout_walk.hpp"
#include "panel_states.hpp"
#include "platform/engine/registry.hpp"

namespace br::layout {
namespace {

// 44 CSS px is the smallest target a thumb hits reliably; 390x844 is a small current phone. On a
// phone, 12 px is the least a label or a number can be and still be read at arm's length, and a
// sentence needs 14.
const Screen kScreens[] = {{"540x960", {540, 960}, 0, 12, 14},
                           {"768x1024", {768, 1024}, 0},
                           {"390x844", {390, 844}, 44, 12, 14}};

class LayoutCheck : public ::testing::TestWithParam<PanelState> {
protected:
    static void SetUpTestSuite() {
        font_ = new render::FontAtlas();
        if (!font_->load({}, nullptr)) {
            delete font_;
            font_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete font_;
        font_ = nullptr;
    }
    static render::FontAtlas* font_;
};

render::FontAtlas* LayoutCheck::font_ = nullptr;

TEST(TextKinds, SentencesAndLabelsAreToldApart) {
    struct Case {
        const char* text;
        bool sentence;
    };
    const Case cases[] = {{"LEVELS CLEARED", false},
                          {"FPS : 59.9", false},
                          {"NO  INTERNET  CONNECTION", false},
                          {"23:59:59", false},
                          {"READY !", false},
                          {"Your progress is saved.", true},
                          {"! Video is not Available", true},
                          {"You Loose !", true},
                          {"Not enough coins? Watch a short video!", true},
                          {"Break every bottle before time runs out", true}};
    for (const Case& c : cases) EXPECT_EQ(is_sentence(c.text), c.sentence) << c.text;
}

TEST_P(LayoutCheck, EveryTextFitsIsReadableAndEveryButtonIsInViewBigEnoughAndClearOfBanners) {
    if (!font_) GTEST_SKIP() << "DejaVu fonts are not installed";
    // Each state is a fresh run of the app: the run-wide statics back at their start.
    ClassRegistry::instance().reset_statics();
    const PanelState& state = GetParam();
    HostOptions options;
    options.temporary_store = true;
    Host host(options);
    ASSERT_EQ(open_state(host, state), "") << state.name;
    const std::vector<Element> elements = visible_elements(host.engine());
    ASSERT_FALSE(elements.empty()) << state.name << ": nothing on screen";
    // Every screen keeps the top banner's slot free, banner or not: banners come and go on their
    // own timing (the menu's after 0.01 s, the result panels' a second late) and the enemy flow's
    // screens must be clear of where one would be.
    auto banners = banner_rects(host.ads());
    banners.push_back(render::banner_rect("top standard"));
    for (const Screen& screen : kScreens) {
        const auto faults = check_frame(elements, banners, *font_, screen);
        std::string all;
        for (const std::string& f : faults) all += "\n  " + f;
        EXPECT_TRUE(faults.empty()) << state.name << " at " << screen.name << ":" << all;
    }
}

std::string state_name(const ::testing::TestParamInfo<PanelState>& info) {
    std::string out;
    for (const char* c = info.param.name; *c; ++c)
        out += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(Panels, LayoutCheck, ::testing::ValuesIn(kStates), state_name);

}  // namespace
}  // namespace br::layout
