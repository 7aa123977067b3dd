// The game's outbound links and in-house promotions, read from content/links.json and promos.json.
#pragma once

#include <string>
#include <vector>

namespace br {

class Engine;

// One of "store_page", "privacy_policy", "other_game"; empty (with a log line) when unreadable.
std::string link_setting(Engine& engine, const std::string& key);

struct Promo {
    std::string sprite;  // the picture shown on the in-house ad panel
    std::string link;    // opened by the picture's button (ShowCustomAd.CustomAdFunction)
};
// The promotions of content/promos.json; throws ContentError naming the file when it is unusable.
std::vector<Promo> load_promos();

}  // namespace br
