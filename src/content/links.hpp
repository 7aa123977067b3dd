// The game's outbound links and in-house promotions, read from content/links.json and promos.json
// and checked at start: every link is an http or https address.
#pragma once

#include <string>
#include <vector>

namespace br {

class Engine;

struct Links {
    std::string store_page, privacy_policy, other_game;
};

struct Promo {
    std::string sprite;  // the picture shown on the in-house ad panel
    std::string link;    // opened by the picture's button (ShowCustomAd.CustomAdFunction)
};

// An address the game may hand to the browser: http:// or https://, a host, no spaces or control
// characters. Anything else (file:, javascript:, a bare word) is refused when content is read.
bool is_web_link(const std::string& link);

// content/links.json and content/promos.json; throw ContentError naming the file and the field.
Links load_links();
std::vector<Promo> load_promos();

// One of "store_page", "privacy_policy", "other_game" from the engine's catalogue; empty (with a
// log line) for any other key.
std::string link_setting(Engine& engine, const std::string& key);

}  // namespace br
