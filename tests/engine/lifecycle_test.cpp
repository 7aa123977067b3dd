// Life-cycle hooks, shown state and the order of a frame.
#include <gmock/gmock.h>

#include "fixture.hpp"

namespace br::test {
namespace {

using ::testing::ElementsAre;

// Scenes for these tests, built through the registry like the game's own.
void build_two_recorders(Engine& e, Scene&) {
    for (const char* who : {"a", "b"}) {
        Recorder& r = e.create(who).add<Recorder>();
        // Naming the recorder after add is early enough here: the creation steps run once the
        // builder is done, so they are written as "a:awake" and not "r:awake".
        r.who = who;
    }
    GameObject& hidden = e.create("hidden");
    // Hidden before the recorder is added, so that it has no live moment in which it could wake.
    hidden.set_shown(false);
    hidden.add<Recorder>().who = "h";
}
void build_other(Engine& e, Scene&) {
    e.create("other").add<Recorder>().who = "o";
}
// A scene can be loaded by its number or by its name; the tests below use both 100 and "test_two".
BR_REGISTER_SCENE(test_two, 100, "test_two", build_two_recorders);
BR_REGISTER_SCENE(test_other, 101, "test_other", build_other);

TEST_F(EngineTest, SceneLoadRunsCreationStepsForLiveObjectsThenStartBeforeFirstUpdate) {
    engine->load_scene("test_two");
    // Carries out the load without a frame, which lets the creation steps be checked apart from
    // start and update.
    engine->apply_pending_load();
    // Each object wakes and is enabled before the next one's turn. The hidden recorder "h" writes
    // nothing.
    EXPECT_THAT(journal(), ElementsAre("a:awake", "a:enable", "b:awake", "b:enable"));
    journal().clear();
    frames(2);
    // All starts come before the first update, and the second frame has updates only, since start
    // runs once.
    EXPECT_THAT(journal(),
                ElementsAre("a:start", "b:start", "a:update", "b:update", "a:update", "b:update"));
}

TEST_F(EngineTest, HiddenObjectWakesWhenFirstShownAndShowHideToggleEnable) {
    engine->load_scene(100);
    engine->apply_pending_load();
    GameObject* hidden = engine->find("hidden");
    ASSERT_NE(hidden, nullptr);
    journal().clear();
    hidden->set_shown(true);
    hidden->set_shown(false);
    hidden->set_shown(true);
    // Waking happens once, on the first showing; the second showing only enables again.
    EXPECT_THAT(journal(), ElementsAre("h:awake", "h:enable", "h:disable", "h:enable"));
}

TEST_F(EngineTest, LiveStateFollowsParentsAndSwitchingAComponentOffStopsItsUpdates) {
    GameObject& parent = engine->create("parent");
    Recorder& child = recorder("c", &parent);
    // Lets the child start now, so that no "c:start" turns up in the lists below.
    frames(1);
    parent.set_shown(false);
    // shown is the object's own switch, while live also depends on its parents, so hiding the
    // parent changes only the second.
    EXPECT_TRUE(child.object().shown());
    EXPECT_FALSE(child.object().live());
    parent.set_shown(true);
    child.set_enabled(false);
    journal().clear();
    frames(1);
    EXPECT_THAT(journal(), ElementsAre());
    child.set_enabled(true);
    frames(1);
    // The enable line is written by set_enabled itself and the update by the frame. There is no
    // second awake or start.
    EXPECT_THAT(journal(), ElementsAre("c:enable", "c:update"));
}

// Records what runs in each phase of one frame.
class PhaseProbe : public Behaviour<PhaseProbe> {
    BR_CLASS_NAME(PhaseProbe)
public:
    void start() override {
        journal().push_back("start");
        // The routine runs at once up to its first co_await, so "first-step" is written before
        // this call returns.
        start_routine("seq", sequence());
        engine().destroy(object());
        engine().load_scene("test_other");
        // Both the destroy and the load wait for the end of the frame.
        journal().push_back(engine().find("probe") ? "still-here" : "gone");
        journal().push_back(engine().scene()->name());
    }
    void update() override { journal().push_back("update"); }
    void on_destroy() override { journal().push_back("destroyed"); }

private:
    Routine sequence() {
        journal().push_back("first-step");
        // Even a wait of zero seconds suspends the routine. The probe is destroyed at the end of
        // the same frame, so "second-step" never reaches the journal.
        co_await seconds(0);
        journal().push_back("second-step");
    }
};

TEST_F(EngineTest, FrameRunsInputStartUpdateSequencesThenDestroyThenLoad) {
    engine->create("probe").add<PhaseProbe>();
    engine->queue_input([] { journal().push_back("input"); });
    // A handle, not a plain pointer, because it can still be asked after the object is gone.
    ObjectRef probe(engine->find("probe"));
    frames(1);
    // The new scene wakes at the very end, after the destroy, and has no "o:start" yet: its start
    // has to wait for the next frame.
    EXPECT_THAT(journal(), ElementsAre("input", "start", "first-step", "still-here", "", "update",
                                       "destroyed", "o:awake", "o:enable"));
    EXPECT_FALSE(probe);
    EXPECT_EQ(engine->scene()->name(), "test_other");
}

TEST_F(EngineTest, DestroyedHandleTurnsFalseOnlyAtTheEndOfTheFrame) {
    GameObject& parent = engine->create("parent");
    engine->create("child", &parent);
    ObjectRef parent_ref(&parent), child_ref(engine->find("child"));
    // Only the parent is named, but its child goes with it, as the two handles show after the
    // frame.
    engine->destroy(parent);
    EXPECT_TRUE(parent_ref);
    EXPECT_TRUE(child_ref);
    EXPECT_EQ(engine->find("parent"), &parent);
    frames(1);
    EXPECT_FALSE(parent_ref);
    EXPECT_FALSE(child_ref);
}

TEST_F(EngineTest, UnknownSceneIsLoggedAndChangesNothing) {
    engine->load_scene("test_two");
    engine->apply_pending_load();
    engine->load_scene("no_such_scene");
    engine->load_scene(999);
    // A frame is run because loads are applied at its end; without it a wrongly accepted request
    // would go unnoticed.
    frames(1);
    EXPECT_EQ(engine->scene()->name(), "test_two");
    // One line for the unknown name and one for the unknown number. ASSERT stops the test here if
    // the count is wrong, before lines()[0] is read.
    ASSERT_EQ(engine->log().lines().size(), 2u);
    EXPECT_THAT(engine->log().lines()[0], ::testing::HasSubstr("no_such_scene"));
    EXPECT_EQ(engine->scene_records().size(), 1u);
}

TEST_F(EngineTest, SurvivorsOutliveLoadsAndOthersAreDestroyed) {
    Recorder& keeper = recorder("k");
    recorder("x");
    engine->dont_destroy_on_load(keeper.object());
    ObjectRef keep(&keeper.object()), gone(engine->find("x"));
    engine->load_scene("test_other");
    frames(1);
    EXPECT_TRUE(keep);
    EXPECT_FALSE(gone);
    // The new scene brings a Recorder of its own, yet the survivor is the one found.
    EXPECT_EQ(engine->find_component<Recorder>(), &keeper);
    // A second load checks that the mark to survive is not used up by the first.
    engine->load_scene("test_two");
    frames(1);
    EXPECT_TRUE(keep);
}

TEST_F(EngineTest, FindByTagSeesOnlyLiveObjectsAndFindByNameIsExact) {
    GameObject& shown = engine->create("Gun");
    shown.tag = "pistol";
    GameObject& hidden = engine->create("gun");
    hidden.tag = "pistol";
    hidden.set_shown(false);
    // Two objects carry the tag, but the hidden one is not counted.
    EXPECT_EQ(engine->find_all_with_tag("pistol").size(), 1u);
    shown.set_shown(false);
    EXPECT_EQ(engine->find_with_tag("pistol"), nullptr);
    // Unlike the search by tag, the search by name also finds hidden objects; "Gun" and "gun" are
    // different names.
    EXPECT_EQ(engine->find("gun"), &hidden);
    EXPECT_EQ(engine->find("GUN"), nullptr);
}

TEST_F(EngineTest, CopyOfATemplateIsPlacedLiveAndPointsIntoItself) {
    GameObject& tmpl = engine->create_template("burst");
    GameObject& piece = engine->create("piece", &tmpl);
    piece.local_position = Vec3(0, 1, 0);
    Recorder& r = tmpl.add<Recorder>();
    r.who = "t";
    // Points at a piece inside the template, which is the kind of reference that a copy has to
    // redirect.
    r.buddy = piece.ref();
    frames(1);
    EXPECT_TRUE(journal().empty()) << "a template never wakes";
    GameObject& copy = engine->instantiate(tmpl, Vec3(5, 0, 0), quat_from_euler(Vec3(0, 90, 0)));
    EXPECT_TRUE(copy.live());
    // The copy wakes within instantiate, with its fields already copied: the lines say "t", not
    // the default "r".
    EXPECT_THAT(journal(), ElementsAre("t:awake", "t:enable"));
    Recorder* copied = copy.get<Recorder>();
    ASSERT_NE(copied, nullptr);
    // The copy's reference leads to its own child, not to the template's piece.
    EXPECT_EQ(copied->buddy.get(), copy.child(0));
    // A turn about the y axis leaves the offset (0, 1, 0) unchanged, so the piece lands at (5, 0,
    // 0) + (0, 1, 0) = (5, 1, 0).
    const Vec3 p = copy.child(0)->position();
    EXPECT_NEAR(p.x, 5, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
    EXPECT_NEAR(copy.euler_angles().y, 90, 1e-3);
}

TEST_F(EngineTest, TimeScalesFrameTimeButNotUnscaledTime) {
    engine->set_time_scale(0.5f);
    frames(10, 0.1f);
    // Ten frames of 0.1 s make 1.0 s unscaled; at half speed each counts 0.05 s, which gives 0.5
    // s.
    EXPECT_NEAR(engine->time(), 0.5, 1e-6);
    EXPECT_NEAR(engine->unscaled_time(), 1.0, 1e-6);
    EXPECT_FLOAT_EQ(engine->delta_time(), 0.05f);
}

TEST_F(EngineTest, LogSwitchSilencesLaterLinesAndPauseReachesLiveComponents) {
    engine->log().write("one");
    engine->log().set_enabled(false);
    engine->log().write("two");
    // Lines written while the log is off are dropped, and those already there are kept.
    EXPECT_THAT(engine->log().lines(), ElementsAre("one"));
    recorder("p");
    journal().clear();
    engine->app_pause(true);
    engine->app_pause(false);
    EXPECT_THAT(journal(), ElementsAre("p:pause", "p:resume"));
}

}  // namespace
}  // namespace br::test
