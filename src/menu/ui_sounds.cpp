// Panel sounds by a table of the operations a button is bound to.
#include "menu/ui_sounds.hpp"

#include <algorithm>

#include "platform/engine/engine.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/media/media.hpp"
#include "platform/ui/ui.hpp"
#include "progress/keys.hpp"
#include "servers/prefs/store.hpp"

namespace br {

namespace {

struct OpSound {
    const char* op;
    const char* clip;
};

// Buttons that take a prize ring out; those that fire keep to the gun's own sound.
constexpr OpSound kOpSounds[] = {
    {"DailyRewards.ClaimPrize", "reward"},
    {"test_reward.Get_button", "reward"},
    {"Gun.shoot", ""},
};

AudioSource& source(Engine& e, GameObject& parent, const char* name, const char* clip) {
    AudioSource& s = e.create(name, &parent).add<AudioSource>();
    s.clip = clip;
    return s;
}

}  // namespace

void ui_sounds::bind(ClassBindings& b) {
    b.field("click", &ui_sounds::click);
    b.field("prize", &ui_sounds::prize);
    b.field("coin", &ui_sounds::coin);
}

void ui_sounds::awake() {
    if (!click) click = Ref<AudioSource>(&source(engine(), object(), "ClickSound", "click"));
    if (!prize) prize = Ref<AudioSource>(&source(engine(), object(), "PrizeSound", "reward"));
    if (!coin) coin = Ref<AudioSource>(&source(engine(), object(), "CoinSound", "coin"));
    coins_ = engine().prefs().get_int(keys::Tcoins);
}

std::string ui_sounds::clip_for(const Button& button) {
    // The reward calendar's claim button is wired in code, not bound: known by its name.
    if (button.object().name == "buttonClaim") return "reward";
    for (const Binding& b : button.bindings)
        for (const OpSound& s : kOpSounds)
            if (b.name() == s.op) return s.clip;
    return "click";
}

void ui_sounds::start() {
    Ref<ui_sounds> self(this);
    for (GameObject* o : engine().all_objects()) {
        Button* b = o->get<Button>();
        if (!b) continue;
        const std::string clip = clip_for(*b);
        if (clip.empty()) continue;
        b->add_listener([self, clip] {
            if (!self) return;
            Ref<AudioSource> s = clip == "reward" ? self->prize : self->click;
            if (s) s->play();
        });
    }
}

void ui_sounds::update() {
    const int now = engine().prefs().get_int(keys::Tcoins);
    if (now != coins_ && coin) coin->play();
    coins_ = now;
}

BR_REGISTER_CLASS(ui_sounds);

}  // namespace br
