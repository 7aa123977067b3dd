// Reference-frame mapping and simulated ad placement.
#include "backend/gl/ui_layout.hpp"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace br::render {

namespace {

// Fits the fixed reference frame into a window of any shape and places the simulated ads in that
// frame. The fit uses one scale for both axes and centres the frame, so nothing is distorted. A
// banner's rectangle comes from the words of its description, where position and size are
// independent, the last word of each sort wins and unknown words are ignored.
constexpr float kDpToRef = 3.0f;  // a 360 dp wide phone across the 1080 px reference width
constexpr float kMargin = 12.0f;

// Reads "WxH" (dp); false when the word is not of that form.
bool parse_size(const std::string& word, glm::vec2& size) {
    const size_t x = word.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= word.size()) return false;
    char* end = nullptr;
    const long w = std::strtol(word.c_str(), &end, 10);
    // The number must end right at the x, so "32ax50" fails. The check after the second number
    // likewise rejects "320x50dp", and `size` is written only on success.
    if (end != word.c_str() + x) return false;
    const long h = std::strtol(word.c_str() + x + 1, &end, 10);
    if (*end != '\0' || w <= 0 || h <= 0 || w > 2000 || h > 2000) return false;
    size = glm::vec2(static_cast<float>(w), static_cast<float>(h)) * kDpToRef;
    return true;
}

}  // namespace

RefMapping RefMapping::fit(glm::vec2 window_size) {
    RefMapping m;
    // At least one pixel each way keeps the scale above zero for a window of no size.
    m.window = glm::max(window_size, glm::vec2(1.0f));
    m.scale = std::min(m.window.x / kRefWidth, m.window.y / kRefHeight);
    // A window as tall as the frame but twice as wide gets scale 1 and a strip of half kRefWidth
    // on each side.
    m.offset = (m.window - glm::vec2(kRefWidth, kRefHeight) * m.scale) * 0.5f;
    return m;
}

UiRect banner_rect(const std::string& description) {
    glm::vec2 size = glm::vec2(320.0f, 50.0f) * kDpToRef;
    int place = 1;  // -1 top, 0 centre, 1 bottom
    std::istringstream words(description);
    std::string w;
    while (words >> w) {
        std::transform(w.begin(), w.end(), w.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        glm::vec2 parsed;
        if (w == "top")
            place = -1;
        else if (w == "bottom")
            place = 1;
        else if (w == "center" || w == "centre" || w == "middle")
            place = 0;
        else if (w == "standard" || w == "banner")
            size = glm::vec2(320.0f, 50.0f) * kDpToRef;
        else if (w == "large")
            size = glm::vec2(320.0f, 100.0f) * kDpToRef;
        else if (w == "smart" || w == "adaptive")
            size = glm::vec2(kRefWidth / kDpToRef, 50.0f) * kDpToRef;
        else if (w == "medium" || w == "mrec" || w == "rectangle")
            size = glm::vec2(300.0f, 250.0f) * kDpToRef;
        else if (parse_size(w, parsed))
            size = parsed;
    }
    // A parsed size may reach 2000 dp, or 6000 reference pixels, so it is cut to the frame.
    size = glm::min(size, glm::vec2(kRefWidth, kRefHeight));
    UiRect r;
    r.size = size;
    r.center.x = kRefWidth * 0.5f;
    // The default banner is 150 high, so its centre lies 12 + 75 = 87 above the bottom edge.
    r.center.y = place < 0   ? kMargin + size.y * 0.5f
                 : place > 0 ? kRefHeight - kMargin - size.y * 0.5f
                             : kRefHeight * 0.5f;
    return r;
}

UiRect interstitial_close_rect() {
    // Centre, then size: the button ends 90 - 55 = 35 from the right edge and starts 45 below the
    // top.
    return UiRect{{kRefWidth - 90.0f, 100.0f}, {110.0f, 110.0f}};
}

}  // namespace br::render
