// The store's message to the player: a panel across the middle of the screen, where panels have
// their pictures and the buttons of the corners and the bottom edge (close, quit, fire, claim)
// stay in sight, in type a phone's player can read.
#include "app/store_notice.hpp"

#include "servers/prefs/store.hpp"

namespace br {

namespace {

constexpr std::size_t kLineChars = 36;
constexpr float kFontPx = 44;
constexpr float kLineHeight = 60;

// Where a word longer than a line is broken: after the last '/' that fits, else where it fills.
std::size_t break_of(const std::string& word, std::size_t width) {
    const std::size_t slash = word.rfind('/', width - 1);
    return slash != std::string::npos && slash > 0 ? slash + 1 : width;
}

}  // namespace

std::vector<std::string> wrap_lines(const std::string& text, std::size_t width) {
    std::vector<std::string> lines;
    std::string line, word;
    const auto place = [&](std::string w) {
        while (w.size() > width) {
            if (!line.empty()) lines.push_back(std::exchange(line, std::string()));
            const std::size_t cut = break_of(w, width);
            lines.push_back(w.substr(0, cut));
            w.erase(0, cut);
        }
        if (w.empty()) return;
        if (!line.empty() && line.size() + 1 + w.size() > width)
            lines.push_back(std::exchange(line, std::string()));
        line += (line.empty() ? "" : " ") + w;
    };
    for (const char c : text) {
        if (c == ' ') {
            place(std::exchange(word, std::string()));
        } else {
            word += c;
        }
    }
    place(word);
    if (!line.empty()) lines.push_back(line);
    return lines;
}

void StoreNotice::poll(PrefStore& prefs, double now) {
    const std::string text = prefs.take_notice();
    if (text.empty()) return;
    text_ = text;
    lines_ = wrap_lines(text, kLineChars);
    until_ = now + kSeconds;
}

std::string StoreNotice::shown(double now) const {
    return now < until_ ? text_ : std::string();
}

void StoreNotice::add_to(render::Frame& frame, double now) const {
    if (lines_.empty() || now >= until_) return;
    const float height = kLineHeight * static_cast<float>(lines_.size()) + 60;
    render::UiItem panel;
    panel.kind = render::UiKind::Panel;
    panel.center = {render::kRefWidth / 2, render::kRefHeight * 0.45f};
    panel.size = {1000, height};
    panel.color = {0.1f, 0.12f, 0.16f, 0.92f};
    panel.corner = 30;
    frame.ui.push_back(panel);
    float y = panel.center.y - height / 2 + 30 + kLineHeight / 2;
    for (const std::string& line : lines_) {
        render::UiItem text;
        text.kind = render::UiKind::Text;
        text.center = {panel.center.x, y};
        text.size = {960, kLineHeight};
        text.text = line;
        text.font_px = kFontPx;
        frame.ui.push_back(text);
        y += kLineHeight;
    }
}

}  // namespace br
