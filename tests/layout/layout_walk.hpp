// What a player sees of a scene's UI, in draw order, and the rules every panel has to keep on a
// phone: texts inside their boxes, buttons inside the view and big enough for a thumb, nothing
// under a banner, cards that do not cover each other, and no text of a panel showing through under
// the text of a panel drawn over it.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "backend/gl/font.hpp"
#include "backend/gl/ui_layout.hpp"
#include "platform/engine/engine.hpp"
#include "platform/services/ads.hpp"

namespace br::layout {

struct Element {
    enum Kind { Text, Image, Button } kind;
    std::string path;  // object names from the canvas down, "/"-separated
    const GameObject* object;
    glm::vec2 center, size;  // reference-frame pixels
    std::string text;
    float font_px = 0;
    int align = 0;
    bool pressable = false;
    // Raised by every full-screen picture (a dimmer, a backdrop): what lies in a lower layer is
    // behind a modal panel, not beside it.
    int layer = 0;
    bool opaque = false;  // a picture or button face that nothing behind it shows through
};

// Every live element under a live, switched-on canvas, in the order the window draws them.
std::vector<Element> visible_elements(Engine& engine);

// A window size, the smallest tappable side it asks for and the smallest text a phone player
// reads there without strain, a label or number and a sentence (CSS px; 0: not checked).
struct Screen {
    const char* name;
    glm::vec2 size;
    float min_tap_px = 0;
    float min_label_px = 0, min_sentence_px = 0;
};

// Whether a text reads as a sentence (it ends like one or runs to four words or more) rather than
// a label, a title or a number.
bool is_sentence(const std::string& text);

// Human-readable faults ("PATH: what is wrong"); empty when the frame keeps every rule.
std::vector<std::string> check_frame(const std::vector<Element>& elements,
                                     const std::vector<render::UiRect>& banners,
                                     render::FontAtlas& font, const Screen& screen);

// The banners on screen now, in reference-frame rectangles.
std::vector<render::UiRect> banner_rects(const SimulatedAds& ads);

}  // namespace br::layout
