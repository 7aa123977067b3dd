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
    // The handler captures this, so a Description filled here may run the operation only while the
    // component is alive.
    void describe(Description& d) override {
        d.op("leave", [this] {
            // Written before the load is asked for, so the line proves that the handler ran,
            // whatever becomes of the load.
            journal().push_back("leave");
            // The scene is registered in lifecycle_test.cpp, so both files have to be linked into
            // one test program.
            engine().load_scene("test_other");
        });
    }
};
BR_REGISTER_CLASS(Leaver);

// Typed operations that write down what they were given.
class Taker : public Behaviour<Taker> {
    BR_CLASS_NAME(Taker)
public:
    void describe(Description& d) override {
        d.op_int("take_int", [](int v) { journal().push_back("int " + std::to_string(v)); });
        // std::to_string prints a float with six decimals, so 2.5 is written as "float 2.500000";
        // the table of cases below relies on that.
        d.op_float("take_float",
                   [](float v) { journal().push_back("float " + std::to_string(v)); });
        d.op_bool("take_bool", [](bool v) { journal().push_back(v ? "bool true" : "bool false"); });
    }
};
BR_REGISTER_CLASS(Taker);

TEST_F(EngineTest, StaticsAreReachableWithoutALiveControllerAndStartAtTheirInitialValues) {
    const ClassInfo* info = ClassRegistry::instance().find("complete_failed");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->describe_statics, nullptr);
    Description d(engine.get());
    info->describe_statics(d);
    // The field was described from the class record alone, so it reads and writes the static
    // itself, not a member of some instance.
    Field* timeleft = d.find_field("timeleft");
    ASSERT_NE(timeleft, nullptr);
    EXPECT_EQ(std::get<float>(timeleft->get()), 1.0f);
    // Confirms that the value above was read with no controller in the engine, and that describing
    // the statics did not create one.
    EXPECT_EQ(engine->find_component("complete_failed"), nullptr);
    ASSERT_TRUE(timeleft->set("12.5"));
    EXPECT_EQ(complete_failed::timeleft, 12.5f);
    // A static outlives the engine of a single test, so 12.5 is replaced by hand before another
    // test in the same process can meet it.
    complete_failed::timeleft = 1.0f;
}

// Whatever a test leaves in a class's statics, the one reset puts every one that scripts can reach
// back to its start value; a class that shows statics must have a reset.
TEST_F(EngineTest, OneResetPutsEveryStaticBackToItsStartValue) {
    // Clears what earlier tests may have left, so that the values collected below really are start
    // values.
    ClassRegistry::instance().reset_statics();
    int described = 0;
    for (const ClassInfo& info : ClassRegistry::instance().all()) {
        if (!info.describe_statics) continue;
        ++described;
        EXPECT_NE(info.reset_statics, nullptr) << info.name << " shows statics but has no reset";
        Description d(engine.get());
        info.describe_statics(d);
        std::vector<Value> start;
        for (const auto& [name, field] : d.fields()) {
            start.push_back(field->get());
            // A copy taken before any write: the four checks below pick the text by the original
            // type, and a field of some other type is left as it was.
            const Value v = field->get();
            if (std::holds_alternative<int>(v)) field->set("4242");
            if (std::holds_alternative<float>(v)) field->set("42.5");
            // A bool is inverted instead of given a fixed text, because a fixed one could equal
            // the start value and the check would pass without any reset.
            if (std::holds_alternative<bool>(v)) field->set(std::get<bool>(v) ? "false" : "true");
            if (std::holds_alternative<std::string>(v)) field->set("left over");
        }
        // The fields in d still refer to the statics, so the same description can show the values
        // after the reset.
        ClassRegistry::instance().reset_statics();
        // Start values are matched by position, so both loops must walk d.fields() in the same
        // order, with nothing added in between.
        std::size_t i = 0;
        for (const auto& [name, field] : d.fields())
            EXPECT_EQ(field->get(), start[i++]) << info.name << "." << name;
    }
    // Without a lower bound the test would pass having checked nothing, for instance if no class
    // with statics had been registered.
    EXPECT_GE(described, 5);
}

TEST_F(EngineTest, FieldsParseTheirOwnTypesAndRejectOthers) {
    Recorder& r = recorder("r");
    Description d(engine.get());
    // Recorder only declares bind; the describe called here comes from its base.
    r.describe(d);
    Field* counter = d.find_field("counter");
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(counter->set("-3"));
    EXPECT_EQ(r.counter, -3);
    // One text for each way to fail: empty, a fraction, no number at all, and 99999999999, which
    // is above 2147483647, the largest 32-bit int.
    for (const char* bad : {"", "1.5", "x", "99999999999"}) EXPECT_FALSE(counter->set(bad)) << bad;
    // A refused text must leave the earlier value alone, not store a half-parsed one such as the 1
    // of "1.5".
    EXPECT_EQ(r.counter, -3);
    // A reference that points at nothing still has a readable text form.
    EXPECT_EQ(std::get<std::string>(d.find_field("buddy")->get()), "<none>");
}

// An argument that does not fit is refused with a message and the handler does not run: never a
// silent 0 (a level "banana" once became level 0).
TEST_F(EngineTest, OperationsRefuseArgumentsThatDoNotFitTheirType) {
    Taker& taker = engine->create("t").add<Taker>();
    Description d(engine.get());
    taker.describe(d);
    // The less obvious rows: 4294967297 is 2^32 + 1 and would become 1 if cut to 32 bits; 1e39 is
    // above the largest float, about 3.4e38; "nan" is refused although C parsers accept it; a bool
    // takes "0" but not "yes".
    const struct {
        const char* op;
        const char* arg;
        const char* ran;  // null: refused
    } cases[] = {
        {"take_int", "7", "int 7"},          {"take_int", "-2", "int -2"},
        {"take_int", "banana", nullptr},     {"take_int", "", nullptr},
        {"take_int", "3x", nullptr},         {"take_int", "1.5", nullptr},
        {"take_int", "4294967297", nullptr}, {"take_float", "2.5", "float 2.500000"},
        {"take_float", "nan", nullptr},      {"take_float", "1e39", nullptr},
        {"take_float", "", nullptr},         {"take_bool", "true", "bool true"},
        {"take_bool", "0", "bool false"},    {"take_bool", "yes", nullptr},
    };
    for (const auto& c : cases) {
        // Cleared for each row, so that both the exact match and the empty check see this row's
        // output only.
        journal().clear();
        const Operation* op = d.find_op(c.op);
        ASSERT_NE(op, nullptr) << c.op;
        // An empty result means that the handler ran; otherwise the result is the message that
        // explains the refusal.
        const std::string refused = op->run(c.arg);
        if (c.ran) {
            EXPECT_EQ(refused, "") << c.op << " " << c.arg;
            EXPECT_THAT(journal(), ::testing::ElementsAre(c.ran)) << c.op << " " << c.arg;
        } else {
            // The message must quote the argument exactly as given. The std::string is needed
            // because two character pointers cannot be joined with +.
            EXPECT_THAT(refused, ::testing::HasSubstr(std::string("\"") + c.arg + "\" is not"))
                << c.op << " " << c.arg;
            EXPECT_TRUE(journal().empty()) << c.op << " " << c.arg;
        }
    }
}

TEST_F(EngineTest, AButtonWithABadArgumentSaysSoAndRunsTheRest) {
    Taker& taker = engine->create("t").add<Taker>();
    Button& button = engine->create("button").add<Button>();
    // Both bindings use the same operation, so only the argument can explain why one is refused
    // and the other runs. The bad one comes first to show that it does not stop the next.
    button.bind(taker.object().ref(), "Taker", "take_int", "banana");
    button.bind(taker.object().ref(), "Taker", "take_int", "4");
    journal().clear();
    const std::string refused = button.click();
    EXPECT_THAT(refused, ::testing::HasSubstr("Taker.take_int"));
    EXPECT_THAT(refused, ::testing::HasSubstr("\"banana\" is not a whole number"));
    EXPECT_THAT(journal(), ::testing::ElementsAre("int 4"));
}

TEST_F(EngineTest, ButtonRunsItsBindingsInOrderThenItsListeners) {
    Recorder& r = recorder("r");
    GameObject& b = engine->create("button");
    Button& button = b.add<Button>();
    button.bind(r.object().ref(), "Recorder", "bump");
    // Binding the same operation twice is deliberate: duplicates are kept, and each one runs.
    button.bind(r.object().ref(), "Recorder", "bump");
    button.add_listener([] { journal().push_back("listener"); });
    // Drops whatever the recorder's own hooks wrote during set-up.
    journal().clear();
    EXPECT_TRUE(button.pressable());
    button.click();
    EXPECT_THAT(journal(), ::testing::ElementsAre("r:bump", "r:bump", "listener"));
    Canvas& canvas = engine->create("canvas").add<Canvas>();
    b.set_parent(&canvas.object());
    // Nothing on the button itself changes; switching off the canvas above it is enough to make it
    // unpressable.
    canvas.set_enabled(false);
    EXPECT_FALSE(button.pressable());
}

TEST_F(EngineTest, OnceALoadIsAskedForPressesOnTheSceneBeingLeftDoNothingUntilItIsLoaded) {
    Recorder& r = recorder("r");
    GameObject& holder = engine->create("holder");
    holder.add<Leaver>();
    auto button = [&](const std::string& name, bool leaves) -> Button& {
        Button& b = engine->create(name).add<Button>();
        // "leave" is bound ahead of "bump", so a bump in the journal shows that the press carried
        // on after the load was requested.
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
    // Four clicks leave one pair of lines: the first press of next does both its bindings, while
    // its second press, home and plain add nothing.
    EXPECT_THAT(journal(), ::testing::ElementsAre("leave", "r:bump"));
    EXPECT_EQ(r.counter, 1);
    // A button that survives the load is not part of the scene being left.
    kept.click();
    EXPECT_EQ(r.counter, 2);
    EXPECT_TRUE(plain.pressable());  // the rule is about acting on a press, not about its looks

    // The load waits for the end of a frame, so one frame is enough to reach the new scene.
    frames(1);
    EXPECT_EQ(engine->scene()->name(), "test_other");
    EXPECT_EQ(engine->scene_records().size(), 1u);
}

}  // namespace
}  // namespace br::test
