// Controller descriptions: fields, operations and statics reached by name.
#include <gmock/gmock.h>

#include "fixture.hpp"
#include "level/complete_failed.hpp"
#include "menu/start_game.hpp"
#include "platform/ui/ui.hpp"

namespace br::test {
namespace {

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

}  // namespace
}  // namespace br::test
