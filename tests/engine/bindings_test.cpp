// Class bindings: fields, operations and statics reached by their scene names.
#include <gmock/gmock.h>

#include "fixture.hpp"
#include "level/complete_failed.hpp"
#include "menu/camera_views.hpp"
#include "menu/start_game.hpp"
#include "platform/media/media.hpp"
#include "platform/ui/ui.hpp"

namespace br::test {
namespace {

// A handler that asks for a scene load, as Next, Restart and Home do.
class Leaver : public Behaviour<Leaver> {
    BR_CLASS_NAME(Leaver)
public:
    // The journal entry comes with every run of the handler, so the journal tells how often a load
    // was asked for.
    void leave() {
        journal().push_back("leave");
        engine().load_scene("test_other");
    }
    static void bind(ClassBindings& b) { b.op("leave", &Leaver::leave); }
};
// Registration is what lets ClassRegistry find the class by its name; Crew below goes without it
// and is reached through an instance's own table.
BR_REGISTER_CLASS(Leaver);

// Typed operations that write down what they were given.
class Taker : public Behaviour<Taker> {
    BR_CLASS_NAME(Taker)
public:
    void take_int(int v) { journal().push_back("int " + std::to_string(v)); }
    // std::to_string writes a float with six decimals, so 2.5 is noted as "float 2.500000".
    void take_float(float v) { journal().push_back("float " + std::to_string(v)); }
    void take_bool(bool v) { journal().push_back(v ? "bool true" : "bool false"); }
    // An empty text is a valid argument and leaves "text " with its trailing space.
    void take_text(const std::string& v) { journal().push_back("text " + v); }
    static void bind(ClassBindings& b) {
        b.op("take_int", &Taker::take_int);
        b.op("take_float", &Taker::take_float);
        b.op("take_bool", &Taker::take_bool);
        b.op("take_text", &Taker::take_text);
    }
};
BR_REGISTER_CLASS(Taker);

// A list of component references, a list of numbers and an object reference.
class Crew : public Behaviour<Crew> {
    BR_CLASS_NAME(Crew)
public:
    // An entry takes only an object that has a Recorder, or nothing; `lead` below takes any
    // object.
    std::vector<Ref<Recorder>> members;
    std::vector<int> numbers;
    ObjectRef lead;
    static void bind(ClassBindings& b) {
        b.field("members", &Crew::members);
        b.field("numbers", &Crew::numbers);
        b.field("lead", &Crew::lead);
    }
};

TEST_F(EngineTest, EveryInstanceReadsTheOneTableItsClassRegisteredWith) {
    Recorder& a = recorder("a");
    Recorder& b = recorder("b");
    Leaver& leaver = engine->create("l").add<Leaver>();
    // Addresses are compared, not contents: there is one table per class, and the registry points
    // to that same one.
    EXPECT_EQ(&a.class_bindings(), &b.class_bindings());
    EXPECT_EQ(ClassRegistry::instance().find("Leaver")->bindings, &leaver.class_bindings());
    EXPECT_NE(&a.class_bindings(), &leaver.class_bindings());
    // The shared table reaches whichever instance it is given.
    a.counter = 1;
    b.counter = 2;
    EXPECT_EQ(a.class_bindings().find_field(&a, "counter").get(), Value(1));
    EXPECT_EQ(a.class_bindings().find_field(&b, "counter").get(), Value(2));
    ASSERT_NE(a.class_bindings().find_op("bump"), nullptr);
    // The operation comes from the table reached through `a` but runs on the instance passed in,
    // so b goes from 2 to 3 and a stays at 1.
    a.class_bindings().find_op("bump")->run(&b, *engine, "");
    EXPECT_EQ(a.counter, 1);
    EXPECT_EQ(b.counter, 3);
    EXPECT_EQ(leaver.class_bindings().find_op("bump"), nullptr);
}

TEST_F(EngineTest, ListFieldsGiveTheirEntriesAndWireOnlyWhatFits) {
    Crew& crew = engine->create("crew").add<Crew>();
    Recorder& a = recorder("a");
    GameObject& bare = engine->create("bare");
    const ClassBindings& t = crew.class_bindings();
    const FieldRef members = t.find_field(&crew, "members");
    ASSERT_TRUE(members && members.is_list());
    // A null object is accepted and becomes an empty entry, so the list now has two entries.
    EXPECT_TRUE(members.wire_list({&a.object(), nullptr}));
    // A list field read as a whole gives its length; its entries are read through at().
    EXPECT_EQ(members.get(), Value(2));
    EXPECT_EQ(members.at(0).component(), &a);
    EXPECT_EQ(members.at(0).object(), &a.object());
    EXPECT_EQ(members.at(0).get(), Value(std::string("enabled")));
    EXPECT_EQ(members.at(1).get(), Value(std::string("<none>")));
    EXPECT_FALSE(members.at(2));
    // An object without a Recorder does not fit, and wiring one entry reaches the list itself.
    EXPECT_FALSE(members.wire_list({&bare}));
    // Wiring replaces the whole list, which now holds one entry. `members`, obtained earlier,
    // still reaches it because it refers to the field and not to a copy.
    EXPECT_TRUE(t.find_field(&crew, "members").wire_list({&a.object()}));
    // Wiring null clears the entry but keeps its place in the list.
    EXPECT_TRUE(members.at(0).wire(nullptr));
    EXPECT_FALSE(crew.members[0]);
    EXPECT_FALSE(members.at(0).wire(&bare));

    crew.numbers = {4, 5};
    const FieldRef numbers = t.find_field(&crew, "numbers");
    EXPECT_TRUE(numbers.at(1).set("-7"));
    EXPECT_EQ(crew.numbers[1], -7);
    // Text that is no number is refused, and a list of numbers cannot be wired to objects at all.
    EXPECT_FALSE(numbers.at(0).set("seven"));
    EXPECT_FALSE(numbers.wire_list({&bare}));
    EXPECT_FALSE(t.find_field(&crew, "lead").is_list());
    EXPECT_TRUE(t.find_field(&crew, "lead").wire(&bare));
    EXPECT_EQ(crew.lead.get(), &bare);
    EXPECT_EQ(t.find_field(&crew, "lead").get(), Value(std::string("shown")));
}

// The menu camera's `view` is worked out from its animator's flags, which are fields named at
// run time: only flags that exist are found.
TEST_F(EngineTest, FlagsAndComputedFieldsAreReadThroughTheTableToo) {
    GameObject& camera = engine->create("camera");
    Animator& animator = camera.add<Animator>();
    // The animator sits on the same object, which is where the view gets its flags from.
    camera_views& views = camera.add<camera_views>();
    const ClassBindings& t = views.class_bindings();
    EXPECT_EQ(t.find_field(&views, "view").get(), Value(0));
    // A computed field can be read but not set; it changes only through the flags behind it.
    EXPECT_FALSE(t.find_field(&views, "view").set("1"));
    // The flag comes into being with the first set_bool(), so before that there is no field of
    // this name.
    EXPECT_FALSE(animator.class_bindings().find_field(&animator, "toM"));
    animator.set_bool("toM", true);
    EXPECT_EQ(t.find_field(&views, "view").get(), Value(1));
    const FieldRef flag = animator.class_bindings().find_field(&animator, "toM");
    ASSERT_TRUE(flag);
    EXPECT_EQ(flag.get(), Value(true));
    // Setting the flag as text changes the animator itself, and the computed view follows from 1
    // back to 0.
    EXPECT_TRUE(flag.set("false"));
    EXPECT_FALSE(animator.get_bool("toM"));
    EXPECT_EQ(t.find_field(&views, "view").get(), Value(0));
    EXPECT_FALSE(flag.set("maybe"));
}

TEST_F(EngineTest, StaticsAreReachableWithoutALiveControllerAndStartAtTheirInitialValues) {
    const ClassInfo* info = ClassRegistry::instance().find("complete_failed");
    ASSERT_NE(info, nullptr);
    ASSERT_NE(info->bindings, nullptr);
    const FieldRef timeleft = info->bindings->find_static_field("timeleft");
    ASSERT_TRUE(timeleft);
    // std::get throws for another alternative, so this also pins the static's type to float.
    EXPECT_EQ(std::get<float>(timeleft.get()), 1.0f);
    // No object carries the class here; the static is reached through the registered table alone.
    EXPECT_EQ(engine->find_component("complete_failed"), nullptr);
    ASSERT_TRUE(timeleft.set("12.5"));
    EXPECT_EQ(complete_failed::timeleft, 12.5f);
    // Put back by hand, because a static outlives the engine of this test and the next one would
    // start with 12.5.
    complete_failed::timeleft = 1.0f;
}

// Whatever a test leaves in a class's statics, the one reset puts every one that scripts can reach
// back to its start value; a class that shows statics must have a reset.
TEST_F(EngineTest, OneResetPutsEveryStaticBackToItsStartValue) {
    // Resetting first makes the values recorded below true start values and not leftovers of an
    // earlier test.
    ClassRegistry::instance().reset_statics();
    int described = 0;
    for (const ClassInfo& info : ClassRegistry::instance().all()) {
        const auto& statics = info.bindings->static_fields();
        if (statics.empty()) continue;
        ++described;
        EXPECT_NE(info.reset_statics, nullptr) << info.name << " shows statics but has no reset";
        std::vector<Value> start;
        for (const auto& binding : statics) {
            // Statics belong to no instance, so the binding is located with a null object.
            const FieldRef field = binding->locate(nullptr);
            start.push_back(field.get());
            const Value v = field.get();
            // Each type gets a value unlike its expected start, so a static that the reset forgets
            // shows up. A bool is flipped, since either fixed value might equal its start.
            if (std::holds_alternative<int>(v)) field.set("4242");
            if (std::holds_alternative<float>(v)) field.set("42.5");
            if (std::holds_alternative<bool>(v)) field.set(std::get<bool>(v) ? "false" : "true");
            if (std::holds_alternative<std::string>(v)) field.set("left over");
        }
        ClassRegistry::instance().reset_statics();
        // The start values are matched by position, so this loop has to walk the bindings in the
        // order in which they were recorded.
        std::size_t i = 0;
        for (const auto& binding : statics)
            EXPECT_EQ(binding->locate(nullptr).get(), start[i++])
                << info.name << "." << binding->name();
    }
    // Without this the test would pass even if the registry were empty and the loop checked
    // nothing.
    EXPECT_GE(described, 5);
}

TEST_F(EngineTest, FieldsParseTheirOwnTypesAndRejectOthers) {
    Recorder& r = recorder("r");
    const FieldRef counter = r.class_bindings().find_field(&r, "counter");
    ASSERT_TRUE(counter);
    EXPECT_TRUE(counter.set("-3"));
    EXPECT_EQ(r.counter, -3);
    // The last one is a whole number but exceeds the largest 32-bit int, 2147483647. An empty text
    // is refused as well, not read as 0.
    for (const char* bad : {"", "1.5", "x", "99999999999"}) EXPECT_FALSE(counter.set(bad)) << bad;
    // A refused set leaves the field as it was.
    EXPECT_EQ(r.counter, -3);
    EXPECT_EQ(std::get<std::string>(r.class_bindings().find_field(&r, "buddy").get()), "<none>");
    EXPECT_FALSE(r.class_bindings().find_field(&r, "no_such_field"));
}

// An argument that does not fit is refused with a message and the handler does not run: never a
// silent 0 (a level "banana" once became level 0).
TEST_F(EngineTest, OperationsRefuseArgumentsThatDoNotFitTheirType) {
    Taker& taker = engine->create("t").add<Taker>();
    // Two cases guard the range: 4294967297 is 2^32 + 1 and would wrap to 1 in 32 bits, and 1e39
    // is beyond the largest float, about 3.4e38.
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
        {"take_text", "a b", "text a b"},    {"take_text", "", "text "},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the journal shows only what this one operation did.
        journal().clear();
        const Operation* op = taker.class_bindings().find_op(c.op);
        ASSERT_NE(op, nullptr) << c.op;
        // An empty result means the handler ran; otherwise it is the message telling why it did
        // not.
        const std::string refused = op->run(&taker, *engine, c.arg);
        if (c.ran) {
            EXPECT_EQ(refused, "") << c.op << " " << c.arg;
            EXPECT_THAT(journal(), ::testing::ElementsAre(c.ran)) << c.op << " " << c.arg;
        } else {
            // "is not a whole number", or "is too large" for a number beyond the type.
            EXPECT_THAT(refused, ::testing::HasSubstr(std::string("\"") + c.arg + "\" is "))
                << c.op << " " << c.arg;
            EXPECT_TRUE(journal().empty()) << c.op << " " << c.arg;
        }
    }
}

TEST_F(EngineTest, AButtonWithABadArgumentSaysSoAndRunsTheRest) {
    Taker& taker = engine->create("t").add<Taker>();
    Button& button = engine->create("button").add<Button>();
    // The argument is kept as text and checked only when the button is clicked, so binding
    // "banana" to a whole number raises nothing here.
    button.bind(taker.object().ref(), "Taker", "take_int", "banana");
    button.bind(taker.object().ref(), "Taker", "take_int", "4");
    journal().clear();
    // The click collects the refusal, naming class and operation, and goes on with the second
    // binding.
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
    // The same binding may be added twice and then runs twice per click.
    button.bind(r.object().ref(), "Recorder", "bump");
    button.add_listener([] { journal().push_back("listener"); });
    journal().clear();
    EXPECT_TRUE(button.pressable());
    button.click();
    EXPECT_THAT(journal(), ::testing::ElementsAre("r:bump", "r:bump", "listener"));
    Canvas& canvas = engine->create("canvas").add<Canvas>();
    // A button without a canvas above it is pressable; once under one, it depends on that canvas
    // being enabled.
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
        // Leaving is bound before bump, so a bump in the journal shows that the bindings after the
        // load request still ran.
        if (leaves) b.bind(holder.ref(), "Leaver", "leave");
        b.bind(r.object().ref(), "Recorder", "bump");
        return b;
    };
    Button& next = button("next", true);
    Button& home = button("home", true);
    Button& plain = button("plain", false);
    Button& kept = button("kept", false);
    // Keeps this button out of the scene being left, which decides whether its presses still count
    // below.
    engine->dont_destroy_on_load(kept.object());
    journal().clear();

    next.click();  // every binding of the press that asks for the load still runs
    next.click();
    home.click();
    plain.click();
    // Four clicks give one "leave" and one "r:bump": the first press asks for the load, and the
    // other three, even on the button that leaves nowhere, are ignored.
    EXPECT_THAT(journal(), ::testing::ElementsAre("leave", "r:bump"));
    EXPECT_EQ(r.counter, 1);
    // A button that survives the load is not part of the scene being left.
    kept.click();
    EXPECT_EQ(r.counter, 2);
    EXPECT_TRUE(plain.pressable());  // the rule is about acting on a press, not about its looks

    // The requested load is carried out within this frame.
    frames(1);
    EXPECT_EQ(engine->scene()->name(), "test_other");
    // Three presses on leaving buttons led to a single scene record, so the load did not pile up.
    EXPECT_EQ(engine->scene_records().size(), 1u);
}

}  // namespace
}  // namespace br::test
