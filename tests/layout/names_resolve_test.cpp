// Every name a scene passes as a string resolves: each scene as built, all twenty levels and every
// panel state of the layout table, walked for meshes, effects, sprites and sound clips that the
// art and the sound catalogue do not have, and for buttons and timers calling an operation their
// class does not bind. A fault names the object it is on.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include "content/catalogue.hpp"
#include "content/level_table.hpp"
#include "name_check.hpp"
#include "panel_states.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"
#include "platform/media/visual.hpp"
#include "platform/ui/ui.hpp"

namespace br::layout {
namespace {

struct Case {
    std::string name, script;
};

std::vector<Case> every_case() {
    std::vector<Case> cases;
    for (const SceneInfo& scene : SceneRegistry::instance().all())
        cases.push_back(
            {"scene " + scene.name,
             fmt::format("pref set int Privacy 1\nload \"{}\"\nframes 2\n", scene.name)});
    for (int n = 1; n <= kLevelCount; ++n)
        cases.push_back({fmt::format("level {}", n),
                         fmt::format("pref set string level_name level_{0}\npref set int "
                                     "level_num {0}\nload main_scene\nframes 2\n",
                                     n)});
    for (const PanelState& state : kStates) cases.push_back({state.name, state.script});
    return cases;
}

std::string joined(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class NamesResolve : public ::testing::TestWithParam<Case> {};

TEST_P(NamesResolve, EveryMeshSpriteClipEffectAndOperationNameResolves) {
    ClassRegistry::instance().reset_statics();
    HostOptions options;
    options.temporary_store = true;
    Host host(options);
    const PanelState state{GetParam().name.c_str(), GetParam().script.c_str()};
    ASSERT_EQ(open_state(host, state), "");
    const auto faults = unresolved_names(host.engine());
    EXPECT_TRUE(faults.empty()) << GetParam().name << ":" << joined(faults);
}

std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string out;
    for (char c : info.param.name) out += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return out;
}

INSTANTIATE_TEST_SUITE_P(Everywhere, NamesResolve, ::testing::ValuesIn(every_case()), case_name);

TEST(NamesResolve, TheCataloguesOwnTablesNameWhatTheArtHas) {
    const auto faults = unresolved_catalogue_names(*load_catalogue());
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

// The walk itself: a fault of each kind on a small scene is reported on the object that has it.
TEST(NamesResolve, EachKindOfUnresolvedNameIsReportedWhereItIs) {
    HostOptions options;
    options.temporary_store = true;
    Host host(options);
    Engine& e = host.engine();
    GameObject& panel = e.create("Panel");
    e.create("Prop", &panel).add<Visual>().mesh = "hay_bale";
    e.create("Icon", &panel).add<Image>().sprite = "no_such_sprite";
    e.create("Bell", &panel).add<AudioSource>().clip = "no_such_clip";
    e.create("Smoke", &panel).add<ParticleEffect>().effect = "no_such_effect";
    GameObject& target = e.create("Target");
    target.add<Text>().invoke_repeating("no_such_timer", 1.0f, 1.0f);
    e.create("Press", &panel).add<Button>().bind(target.ref(), "Text", "no_such_op");
    e.create("Gone", &panel).add<Button>().bind(ObjectRef(), "Text", "x");
    const auto faults = unresolved_names(e);
    const std::string all = joined(faults);
    for (const char* expected :
         {"Panel/Prop: mesh \"hay_bale\"", "Panel/Icon: sprite \"no_such_sprite\"",
          "Panel/Bell: clip \"no_such_clip\"", "Panel/Smoke: effect \"no_such_effect\"",
          "Panel/Press: button calls Text.no_such_op: Text has no such operation",
          "Panel/Gone: button calls Text.x: its target is gone",
          "Target: timer calls Text.no_such_timer: no such operation"})
        EXPECT_NE(all.find(expected), std::string::npos) << expected << " not in:" << all;
}

}  // namespace
}  // namespace br::layout
