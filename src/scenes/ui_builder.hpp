// Small helpers that scene builders use to lay out UI in the 1080x1920 reference frame.
#pragma once

#include <string>

#include "platform/engine/engine.hpp"
#include "platform/ui/ui.hpp"

namespace br::ui {

// Colours of the game's look.
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kGold{1.0f, 0.82f, 0.25f, 1};
inline constexpr Color kDark{0.08f, 0.06f, 0.05f, 0.82f};
// The same for a window over another panel: nothing of the panel under it shows through.
inline constexpr Color kSolid{0.08f, 0.06f, 0.05f, 1.0f};
inline constexpr Color kOrange{0.98f, 0.55f, 0.12f, 1};
inline constexpr Color kGreen{0.30f, 0.75f, 0.25f, 1};
inline constexpr Color kRed{0.85f, 0.22f, 0.18f, 1};

struct Box {
    float x, y, w,
        h;  // centre relative to the parent's centre (a canvas: the screen's top-left), size
};

// A full-screen canvas root (its centre is the screen centre).
GameObject& canvas(Engine& e, const std::string& name, int sort_order = 0,
                   GameObject* parent = nullptr);
// An empty rectangle to group children.
GameObject& group(Engine& e, GameObject& parent, const std::string& name, Box box);
GameObject& panel(Engine& e, GameObject& parent, const std::string& name, Box box,
                  const std::string& sprite = "panel", Color color = kDark);
Text& text(Engine& e, GameObject& parent, const std::string& name, Box box,
           const std::string& value, float font_size = 56, Color color = kWhite, int align = 0);
Image& image(Engine& e, GameObject& parent, const std::string& name, Box box,
             const std::string& sprite, Color color = kWhite);
// A button with an image (its sprite) and, when `label` is not empty, a child text "Text".
Button& button(Engine& e, GameObject& parent, const std::string& name, Box box,
               const std::string& label, const std::string& sprite = "button",
               Color color = kWhite);

}  // namespace br::ui
