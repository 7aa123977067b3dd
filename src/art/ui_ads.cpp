// The menu backdrop and the simulated ads: banners and the interstitial, clearly marked as tests.
#include <cmath>

#include <fmt/format.h>

#include "art/sprites.hpp"
#include "backend/gl/ui_compose.hpp"

namespace br::render {

namespace {

// Adds the menu backdrop and the simulated ads to a UiBatch in drawing order, so later shapes and
// texts lie over earlier ones. The backdrop and the interstitial's dimmer cover the whole visible
// area from RefMapping, while the interstitial's art and texts are placed in reference
// coordinates. Banners take their place from banner_rect, and both kinds of ad carry the same
// ad_badge.
void ad_badge(UiBatch& batch, glm::vec2 top_left, float h) {
    Shape badge;
    badge.center = top_left + glm::vec2(h * 0.8f, h * 0.5f);
    badge.size = glm::vec2(h * 1.6f, h);
    badge.radius = h * 0.2f;
    badge.fill0 = badge.fill1 = rgb(1.0f, 0.8f, 0.15f);
    batch.add(badge);
    batch.text("Ad", badge.center, glm::vec2(0), h * 0.7f, 0, TextStyle{rgb(0.2f, 0.14f, 0.02f)});
}

}  // namespace

void compose_backdrop(UiBatch& batch, const RefMapping& mapping) {
    const glm::vec2 lo = mapping.visible_min(), hi = mapping.visible_max();
    Shape sky;
    sky.kind = ShapeKind::Backdrop;
    // The ray origin in uv0 is stored relative to this centre, so the centre must be set before
    // it.
    sky.center = (lo + hi) * 0.5f;
    sky.size = hi - lo;
    sky.fill0 = rgb(1.0f, 0.8f, 0.45f);
    sky.fill1 = rgb(0.92f, 0.42f, 0.2f);
    sky.line = rgb(1.0f, 0.93f, 0.7f, 0.22f);  // the rays
    // Sun rays turn around a point above the middle of the screen.
    sky.uv0 = glm::vec2(kRefWidth * 0.5f, kRefHeight * 0.36f) - sky.center;
    batch.add(sky);
}

void compose_banner(UiBatch& batch, const std::string& description) {
    const UiRect r = banner_rect(description);
    Shape card;
    card.center = r.center;
    card.size = r.size;
    card.radius = 10.0f;
    card.fill0 = rgb(1.0f, 1.0f, 1.0f);
    card.fill1 = rgb(0.9f, 0.92f, 0.95f);
    card.border = 4.0f;
    card.line = rgb(0.55f, 0.6f, 0.7f);
    Painter(batch, r.center, r.size).drop_shadow(card, 0.02f, 0.05f, 0.3f);
    batch.add(card);
    const glm::vec2 top_left = r.center - r.size * 0.5f;
    // Above 400 the card has room for art: it spans from 0.43 of the height above the centre to
    // 0.27 below, which leaves the label at 0.39 clear of it. Lower cards carry the label alone in
    // the middle.
    const bool tall = r.size.y > 400.0f;
    if (tall) {
        draw_sprite(batch, "ad", r.center - glm::vec2(0, r.size.y * 0.08f),
                    r.size * glm::vec2(0.9f, 0.7f), 24);
    }
    // The label shows a third of the card's size, rounded: 960 by 150 reads 320x50.
    const int w = static_cast<int>(std::lround(r.size.x / 3.0f)),
              h = static_cast<int>(std::lround(r.size.y / 3.0f));
    // A height of 150 gives 54; from about 156 up the cap of 56 holds.
    const float font = std::min(56.0f, r.size.y * 0.36f);
    const glm::vec2 label_at =
        tall ? glm::vec2(r.center.x, r.center.y + r.size.y * 0.39f) : r.center;
    batch.text(fmt::format("Test Ad  {}x{}", w, h), label_at, glm::vec2(r.size.x * 0.8f, 0), font,
               0, TextStyle{rgb(0.2f, 0.25f, 0.35f)});
    ad_badge(batch, top_left + glm::vec2(10.0f), std::min(44.0f, r.size.y * 0.3f));
}

void compose_interstitial(UiBatch& batch, const RefMapping& mapping) {
    const glm::vec2 lo = mapping.visible_min(), hi = mapping.visible_max();
    Shape dim;
    dim.center = (lo + hi) * 0.5f;
    dim.size = hi - lo;
    dim.fill0 = dim.fill1 = rgb(0.02f, 0.02f, 0.05f, 0.94f);
    batch.add(dim);
    const glm::vec2 c(kRefWidth * 0.5f, kRefHeight * 0.5f);
    // The art spans 670 above the frame's centre to 430 below, so the lines of text at 560 and 650
    // fall under it.
    draw_sprite(batch, "ad", c - glm::vec2(0, 120), glm::vec2(920, 1100), 40);
    batch.text("Test Interstitial Ad", c + glm::vec2(0, 560), glm::vec2(900, 0), 64, 0,
               readable_text(rgb(1, 1, 1), 64));
    batch.text("Simulated advertisement. Tap X to close.", c + glm::vec2(0, 650), glm::vec2(900, 0),
               40, 0, TextStyle{rgb(0.8f, 0.82f, 0.88f)});
    ad_badge(batch, glm::vec2(40.0f, 60.0f), 56.0f);
    const UiRect x = interstitial_close_rect();
    Shape button;
    button.center = x.center;
    button.size = x.size;
    button.radius = x.size.x * 0.5f;
    button.fill0 = button.fill1 = rgb(0.25f, 0.25f, 0.3f, 0.95f);
    button.border = 5.0f;
    button.line = rgb(1, 1, 1, 0.9f);
    batch.add(button);
    // Two bars half the button's height, turned 45 degrees either way, cross at its centre to form
    // the X.
    for (float angle : {45.0f, -45.0f}) {
        Shape bar;
        bar.center = x.center;
        bar.size = glm::vec2(x.size.x * 0.1f, x.size.y * 0.5f);
        bar.radius = x.size.x * 0.05f;
        bar.rotation_deg = angle;
        bar.fill0 = bar.fill1 = rgb(1, 1, 1);
        batch.add(bar);
    }
}

}  // namespace br::render
