// The failed panel says why the level was lost, one line under its unchanged title, for each way a
// level is lost in play.
#include "gameplay_fixture.hpp"
#include "platform/engine/physics_components.hpp"

namespace br::test {
namespace {

class FailedReasonTest : public GameplayTest {
protected:
    // Looked up on every call, because each load_level() brings a new scene and a kept reference
    // would point into the old one. A scene holding the component must be loaded first.
    complete_failed& referee() { return *engine->find_component<complete_failed>(); }
    void play(int level) {
        load_level(level);
        frames(2);
        engine->find_component<pause_resume>()->Instruction_panel();
        frames(1);
    }
    enum class Cause { Countdown, Bullets, Letter };
    // Only sets up the cause; callers run frames afterwards to let the level be lost and the panel
    // appear.
    void lose(Cause cause) {
        switch (cause) {
            case Cause::Countdown:
                // About three frames at 1/60 s, far less than the 1.5 s the tests then run.
                complete_failed::timeleft = 0.05f;
                break;
            case Cause::Bullets: {
                // Every bullet at the sky.
                Gun& gun = *engine->find_component<Gun>();
                // The slight forward part keeps the direction from being exactly vertical, where a
                // look rotation has no clear sideways axis. The shots that follow are fired with
                // no frames between them.
                gun.fpsCam->object().set_rotation(look_rotation({0, 1, 0.01f}));
                while (Gun::num_shot > 0) gun.shoot();
                break;
            }
            case Cause::Letter: {
                // at(0) throws when the level has no live "J", so a wrong level fails clearly.
                GameObject* letter = live_named("J").at(0);
                letter->set_position(live_named("fail_zone").at(0)->position() + Vec3(0, 0.1f, 0));
                letter->touch_transform();
                break;
            }
        }
    }
    std::string title() {
        // Several live objects may be called Title, so the text decides which one counts.
        for (GameObject* o : live_named("Title"))
            if (const Text* t = o->get<Text>(); t && t->text == "LEVEL FAILED") return t->text;
        return {};
    }
};

TEST_F(FailedReasonTest, TheLineUnderTheTitleNamesTheCause) {
    struct Case {
        Cause cause;
        int level;
        const char* says;
    };
    const Case cases[] = {{Cause::Countdown, 1, "TIME RAN OUT"},
                          {Cause::Bullets, 1, "OUT OF BULLETS"},
                          {Cause::Letter, 5, "A LETTER FELL"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        // The fixture resets the statics once per test, but this loop plays three levels in one
        // test; the last case's timer and bullet count would otherwise carry over.
        ClassRegistry::instance().reset_statics();
        play(c.level);
        lose(c.cause);
        seconds(1.5f);
        // Fatal, as are the next checks on reason, because the lines after them dereference it.
        ASSERT_TRUE(referee().failed_canvas->live());
        ASSERT_TRUE(referee().reason);
        EXPECT_TRUE(referee().reason->object().live());
        EXPECT_EQ(referee().reason->text, c.says);
        EXPECT_EQ(title(), "LEVEL FAILED");
    }
}

TEST_F(FailedReasonTest, DecliningTheOffersKeepsTheReason) {
    play(1);
    complete_failed::timeleft = 0.05f;
    seconds(1.5f);
    engine->find_component<complete_failed>()->unRewarded_video();
    // More time after the refusal, so a later rewrite of the line would show.
    seconds(1.5f);
    EXPECT_EQ(referee().reason->text, "TIME RAN OUT");
}

}  // namespace
}  // namespace br::test
