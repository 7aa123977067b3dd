// Controller descriptions: fields, operations and statics reached by name.
#include <gmock/gmock.h>

#include "fixture.hpp"
#include "level/complete_failed.hpp"
#include "menu/start_game.hpp"
#include "platform/ui/ui.hpp"

namespace br::test {
namespace {

// A handler that asks for a scene load, as Next, Restart and Home do.
class Leaver : public Behaviour<Leaver> {
    BR_CLASS_NAME(Leaver)
public:
    void describe(Description& d) override {
        d.op("leave", [this] {
            journal().push_back("leave");
            engine().load_scene("test_other");
        });
    }
};
BR_REGISTER_CLASS(Leaver);

TEST_F(EngineTest, StaticsAreReachableWithoutALiveControllerAndStartAtTheirInitialValues) {
    const ClassInfo* info = ClassRegistry::instance().find("complete_failed");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->describe_statics, nullptr);
    Description d(engine.get());
    info->describe_statics(d);
    Field* timeleft = d.find_field("timeleft");
    ASSERT_NE(timeleft, nullptr);
    EXPECT_EQ(std::get<float>(timeleft->get()), 1.0f);
    EXPECT_EQ(engine->find_component("complete_failed"), nullptr);
    ASSERT_TRUE(timeleft->set("12.5"));
    EXPECT_EQ(complete_failed::timeleft, 12.5f);
    complete_failed::timeleft = 1.0f;
}

TEST_F(EngineTest, FieldsParseTheirOwnTypesAndRejectOthers) {
    Recorder& r = recorder("r");
    Description d(engine.get());
    r.describe(d);
    Field* counter = d.find_field("counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->set("-3"));
    EXPECT_EQ(r.counter, -3);
    for (const char* bad : {"", "1.5", "x", "99999999999"}) EXPECT_FALSE(counter->set(bad)) << bad;
    EXPECT_EQ(r.counter, -3);
    EXPECT_EQ(std::get<std::string>(d.find_field("buddy")->get()), "<none>");
}

TEST_F(EngineTest, ButtonRunsItsBindingsInOrderThenItsListeners) {
    Recorder& r = recorder("r");
    GameObject& b = engine->create("button");
    Button& button = b.add<Button>();
    button.bind(r.object().ref(), "Recorder", "bump");
    button.bind(r.object().ref(), "Recorder", "bump");
    button.add_listener([] { journal().push_back("listener"); });
    journal().clear();
    EXPECT_TRUE(button.pressable());
    button.click();
    EXPECT_THAT(journal(), ::testing::ElementsAre("r:bump", "r:bump", "listener"));
    Canvas& canvas = engine->create("canvas").add<Canvas>();
    b.set_parent(&canvas.object());
    canvas.set_enabled(false);
    EXPECT_FALSE(button.pressable());
}

TEST_F(EngineTest, OnceALoadIsAskedForPressesOnTheSceneBeingLeftDoNothingUntilItIsLoaded) {
    Recorder& r = recorder("r");
    GameObject& holder = engine->create("holder");
    holder.add<Leaver>();
    auto button = [&](const std::string& name, bool leaves) -> Button& {
        Button& b = engine->create(name).add<Button>();
        if (leaves) b.bind(holder.ref(), "Leaver", "leave");
        b.bind(r.object().ref(), "Recorder", "bump");
        return b;
    };
    Button& next = button("next", true);
    Button& home = button("home", true);
    Button& plain = button("plain", false);
    Button& kept = button("kept", false);
    engine->dont_destroy_on_load(kept.object());
    journal().clear();

    next.click();  // every binding of the press that asks for the load still runs
    next.click();
    home.click();
    plain.click();
    EXPECT_THAT(journal(), ::testing::ElementsAre("leave", "r:bump"));
    EXPECT_EQ(r.counter, 1);
    // A button that survives the load is not part of the scene being left.
    kept.click();
    EXPECT_EQ(r.counter, 2);
    EXPECT_TRUE(plain.pressable());  // the rule is about acting on a press, not about its looks

    frames(1);
    EXPECT_EQ(engine->scene()->name(), "test_other");
    EXPECT_EQ(engine->scene_records().size(), 1u);
}

}  // namespace
}  // namespace br::test
