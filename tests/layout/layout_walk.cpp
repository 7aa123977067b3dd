// The UI of a live scene as the window would draw it, and the layout rules checked on it.
#include "layout_walk.hpp"

#include <algorithm>
#include <cctype>
#include <cstring>

#include <fmt/format.h>

#include "app/scene_view.hpp"
#include "backend/gl/text_layout.hpp"
#include "platform/ui/ui.hpp"

namespace br::layout {

namespace {

// Parents are pushed before their children, so the list runs in draw order and a later index is
// drawn later. An object that is not live, or whose canvas is switched off, cuts off its whole
// subtree. An object without a RectXform adds no element, but its children are still walked.
// Layers stay 0 here; visible_elements fills them in afterwards.
void visit(GameObject& node, const std::string& parent_path, std::vector<Element>& out) {
    if (!node.live()) return;
    if (Canvas* c = node.get<Canvas>(); c && !c->enabled()) return;
    const std::string path = parent_path.empty() ? node.name : parent_path + "/" + node.name;
    if (const RectXform* r = node.get<RectXform>()) {
        float cx = 0, cy = 0;
        r->world_center(cx, cy);
        const glm::vec2 center{cx, cy}, size{r->width, r->height};
        const br::Image* img = node.get<br::Image>();
        const bool opaque = img && img->enabled() && img->color.a >= 0.99f;
        // A button's own picture is not listed separately; it only decides whether the button's
        // face counts as opaque.
        if (const br::Button* b = node.get<br::Button>()) {
            out.push_back(
                {Element::Button, path, &node, center, size, "", 0, 0, b->pressable(), 0, opaque});
        } else if (img && img->enabled()) {
            out.push_back({Element::Image, path, &node, center, size, "", 0, 0, false, 0, opaque});
        }
        // A text sharing an object with a picture or button is pushed after it, as a second
        // element with the same object pointer.
        if (const br::Text* t = node.get<br::Text>(); t && t->enabled() && !t->text.empty())
            out.push_back(
                {Element::Text, path, &node, center, size, t->text, t->font_size, t->align, false});
    }
    for (GameObject* child : node.children()) visit(*child, path, out);
}

// An axis-aligned box. The inverted box ink_of gives for a text without glyphs overlaps nothing
// and counts as inside everything.
struct Rect {
    glm::vec2 lo, hi;
    // The boxes must share more than slack on both axes. With slack 0.5, spans 0 to 10 and 9.7 to
    // 20 do not overlap (9.7 is not below 9.5), but 0 to 10 and 9.4 to 20 do.
    bool overlaps(const Rect& o, float slack = 0.5f) const {
        return lo.x < o.hi.x - slack && o.lo.x < hi.x - slack && lo.y < o.hi.y - slack &&
               o.lo.y < hi.y - slack;
    }
    bool inside(const Rect& o, float slack = 0.5f) const {
        return lo.x >= o.lo.x - slack && lo.y >= o.lo.y - slack && hi.x <= o.hi.x + slack &&
               hi.y <= o.hi.y + slack;
    }
};

Rect rect_of(const Element& e) {
    return {e.center - e.size * 0.5f, e.center + e.size * 0.5f};
}

std::string box_text(const Rect& r) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.lo.x, r.lo.y, r.hi.x, r.hi.y);
}

// The inked part of a laid-out text, in reference pixels; false when it was shrunk to fit.
bool ink_of(render::FontAtlas& font, const Element& e, Rect& ink) {
    const render::TextLayout l = render::layout_text(font, e.text, e.font_px, e.size, e.align);
    // Glyph quads include the atlas padding, scaled with the text; it is taken off both sides so
    // that only the ink is measured.
    const float pad = static_cast<float>(render::FontAtlas::kPadding) * l.scale;
    // Starts inverted so the first glyph sets both corners; with no glyphs it stays inverted,
    // which check_text tests for.
    ink = {glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const render::PlacedGlyph& g : l.glyphs) {
        ink.lo = glm::min(ink.lo, e.center + g.top_left + pad);
        ink.hi = glm::max(ink.hi, e.center + g.top_left + g.size - pad);
    }
    // The 0.999 absorbs rounding. A text asked for at 40 px but laid out at 36 has a ratio of 0.9
    // and returns false.
    return l.scale >= e.font_px / render::FontAtlas::kBasePx * 0.999f;
}

bool is_ancestor(const GameObject* a, const GameObject* of) {
    // Starts at the parent, so an object is not its own ancestor, and a null object has none.
    for (const GameObject* p = of ? of->parent() : nullptr; p; p = p->parent())
        if (p == a) return true;
    return false;
}

// Title texts carry a drop-shadow copy of themselves named "...Shadow".
bool is_shadow_pair(const Element& a, const Element& b) {
    return a.path + "Shadow" == b.path || b.path + "Shadow" == a.path;
}

// A text of a panel drawn over this one (a later layer) may lie over it only where an opaque
// picture drawn between the two hides this one: otherwise both read at once, one through the other.
void check_show_through(const Element& e, const Rect& ink, const std::vector<Element>& all,
                        std::size_t index, render::FontAtlas& font,
                        std::vector<std::string>& faults) {
    for (std::size_t k = index + 1; k < all.size(); ++k) {
        const Element& o = all[k];
        // Layers never fall along the list, so a later text with a different layer lies in a
        // higher one. Texts of the same layer are compared in check_text.
        if (o.kind != Element::Text || o.layer == e.layer) continue;
        Rect other;
        ink_of(font, o, other);
        if (!ink.overlaps(other, 2.0f)) continue;
        // Only the area where both inks meet has to be hidden, not the whole of the lower text.
        const Rect both{glm::max(ink.lo, other.lo), glm::min(ink.hi, other.hi)};
        bool hidden = false;
        // One opaque element must cover that area alone; two that each cover half do not count. A
        // translucent dimmer raises the layer but hides nothing.
        for (std::size_t m = index + 1; m < k && !hidden; ++m)
            hidden = all[m].kind != Element::Text && all[m].opaque && both.inside(rect_of(all[m]));
        if (!hidden)
            faults.push_back(fmt::format("{}: \"{}\" shows through under {} \"{}\" drawn over it",
                                         e.path, e.text, o.path, o.text));
    }
}

void check_text(const Element& e, const std::vector<Element>& all, std::size_t index,
                render::FontAtlas& font, std::vector<std::string>& faults) {
    Rect ink;
    if (!ink_of(font, e, ink))
        faults.push_back(fmt::format("{}: \"{}\" at {} px is wider than its {:.0f} px box", e.path,
                                     e.text, e.font_px, e.size.x));
    // Must come before the box tests: an inverted ink counts as inside any box, so the first later
    // picture would pass for a full cover.
    if (ink.lo.x > ink.hi.x) return;  // nothing inked
    if (!ink.inside(rect_of(e), 1.0f))
        faults.push_back(fmt::format("{}: \"{}\" inks {} outside its box {}", e.path, e.text,
                                     box_text(ink), box_text(rect_of(e))));
    // The text's own picture and those of its ancestors are its backing, not covers. Opacity is
    // not considered, so a translucent picture counts as a cover too.
    auto drawn_over = [&](const Element& o) {
        return o.kind != Element::Text && o.layer == e.layer && o.object != e.object &&
               !is_ancestor(o.object, e.object);
    };
    // A cover over all of the text hides it on purpose (a locked level's number).
    for (std::size_t k = index + 1; k < all.size(); ++k)
        if (drawn_over(all[k]) && ink.inside(rect_of(all[k]))) return;
    // A card drawn later over part of the text hides some of it.
    for (std::size_t k = index + 1; k < all.size(); ++k) {
        const Element& o = all[k];
        if (!drawn_over(o)) continue;
        const Rect r = rect_of(o);
        // A single picture over all of the ink has already returned above, so an overlap found
        // here is partial.
        if (ink.overlaps(r, 1.0f))
            faults.push_back(
                fmt::format("{}: \"{}\" is partly covered by {}", e.path, e.text, o.path));
    }
    for (std::size_t k = index + 1; k < all.size(); ++k) {
        const Element& o = all[k];
        // Only later texts are looked at, so each pair is reported once, on the text drawn first.
        if (o.kind != Element::Text || o.layer != e.layer || is_shadow_pair(e, o)) continue;
        Rect other;
        ink_of(font, o, other);
        if (ink.overlaps(other, 2.0f))
            faults.push_back(
                fmt::format("{}: \"{}\" runs into {} \"{}\"", e.path, e.text, o.path, o.text));
    }
    check_show_through(e, ink, all, index, font, faults);
}

// Pictures and buttons side by side on one panel either stay apart or one holds the other (a
// button on its backing); half over each other, one hides part of the other.
void check_cards(const std::vector<Element>& all, std::vector<std::string>& faults) {
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (all[i].kind == Element::Text) continue;
        for (std::size_t k = i + 1; k < all.size(); ++k) {
            const Element& a = all[i];
            const Element& b = all[k];
            // Only siblings in the same layer are compared; a picture under another parent is not
            // beside this one.
            if (b.kind == Element::Text || a.object->parent() != b.object->parent() ||
                a.layer != b.layer)
                continue;
            const Rect ra = rect_of(a), rb = rect_of(b);
            // Spans 0 to 100 and 50 to 150 on the same row are a fault; 20 to 80 within 0 to 100
            // is nesting and passes.
            if (ra.overlaps(rb, 1.0f) && !ra.inside(rb) && !rb.inside(ra))
                faults.push_back(fmt::format("{}: {} and {} {} overlap", a.path, box_text(ra),
                                             b.path, box_text(rb)));
        }
    }
}

// A text drawn smaller than a phone player can read: the size it is drawn at, in CSS px.
void check_text_size(const Element& e, float scale, const Screen& screen,
                     std::vector<std::string>& faults) {
    const bool sentence = is_sentence(e.text);
    const float least = sentence ? screen.min_sentence_px : screen.min_label_px;
    // Uses the size asked for; shrinking to fit is reported by check_text. At scale 0.5 a 24 px
    // text is drawn at 12 px. A minimum of 0 switches the check off.
    const float drawn = e.font_px * scale;
    if (drawn < least - 0.01f)
        faults.push_back(
            fmt::format("{}: \"{}\" is drawn at {:.1f} px, under the {:.0f} px of a {}", e.path,
                        e.text, drawn, least, sentence ? "sentence" : "label"));
}

}  // namespace

// "Get 5 coins" has two lettered words and no end mark, so it is a label; "Not enough coins!" has
// three and an end mark, so it is a sentence. "Loading..." is one word and stays a label.
bool is_sentence(const std::string& text) {
    int words = 0;  // runs of characters holding a letter
    bool in_word = false, lettered = false;
    // The added space closes the last word, which would otherwise go uncounted.
    for (const char c : text + " ") {
        if (c == ' ' || c == '\n') {
            words += in_word && lettered ? 1 : 0;
            in_word = lettered = false;
            continue;
        }
        in_word = true;
        // The cast matters: isalpha is undefined for negative values, which bytes of non-ASCII
        // text can be where char is signed.
        lettered = lettered || std::isalpha(static_cast<unsigned char>(c));
    }
    const std::size_t end = text.find_last_not_of(' ');
    const bool ends_like_one = end != std::string::npos && std::strchr(".!?", text[end]);
    return words >= 4 || (words >= 2 && ends_like_one);
}

std::vector<Element> visible_elements(Engine& engine) {
    std::vector<Element> out;
    for (GameObject* root : canvas_roots_in_draw_order(engine)) visit(*root, "", out);
    // A full-screen picture belongs to the layer it opens, as does all that follows it. With a
    // backdrop and then a dimmer, elements after the backdrop are in layer 1 and those after the
    // dimmer in layer 2. Full-screen buttons do not raise it.
    int layer = 0;
    for (Element& e : out) {
        const Rect r = rect_of(e);
        if (e.kind == Element::Image && r.lo.x <= 0.5f && r.lo.y <= 0.5f &&
            r.hi.x >= kRefWidth - 0.5f && r.hi.y >= kRefHeight - 0.5f)
            ++layer;
        e.layer = layer;
    }
    return out;
}

std::vector<render::UiRect> banner_rects(const SimulatedAds& ads) {
    std::vector<render::UiRect> out;
    for (const SimulatedAds::Banner& b : ads.banners())
        if (!b.hidden)
            out.push_back(
                render::banner_rect(std::string(to_string(b.position)) + " " + to_string(b.size)));
    return out;
}

// Expects the elements in draw order with their layers set, as visible_elements returns them; the
// cover and show-through checks rely on both.
std::vector<std::string> check_frame(const std::vector<Element>& elements,
                                     const std::vector<render::UiRect>& banners,
                                     render::FontAtlas& font, const Screen& screen) {
    std::vector<std::string> faults;
    const render::RefMapping map = render::RefMapping::fit(screen.size);
    // The visible area in reference-frame pixels, the same space as the element boxes, so they
    // compare without scaling.
    const Rect view{map.visible_min(), map.visible_max()};
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const Element& e = elements[i];
        const Rect r = rect_of(e);
        if (e.kind == Element::Text) {
            check_text(e, elements, i, font, faults);
            check_text_size(e, map.scale, screen, faults);
        }
        if (e.kind == Element::Button && !r.inside(view))
            faults.push_back(fmt::format("{}: button {} is partly outside the view {}", e.path,
                                         box_text(r), box_text(view)));
        // The shorter side in window pixels: a 120 by 80 button at scale 0.5 measures 40. Only
        // pressable buttons are held to the minimum.
        const float side = std::min(e.size.x, e.size.y) * map.scale;
        if (e.kind == Element::Button && e.pressable && side < screen.min_tap_px)
            faults.push_back(fmt::format("{}: button is {:.0f}x{:.0f} px, under {:.0f} px", e.path,
                                         e.size.x * map.scale, e.size.y * map.scale,
                                         screen.min_tap_px));
        if (e.kind == Element::Image) continue;
        // A text by what it inks, a button by all of its face.
        Rect seen = r;
        // A text without ink leaves an inverted box here, which overlaps no banner.
        if (e.kind == Element::Text) ink_of(font, e, seen);
        for (const render::UiRect& b : banners) {
            const Rect banner{b.center - b.size * 0.5f, b.center + b.size * 0.5f};
            if (seen.overlaps(banner))
                faults.push_back(fmt::format("{}: {} lies under the banner {}", e.path,
                                             box_text(seen), box_text(banner)));
        }
    }
    // Runs once over the whole list, since it does its own pairing.
    check_cards(elements, faults);
    return faults;
}

}  // namespace br::layout
