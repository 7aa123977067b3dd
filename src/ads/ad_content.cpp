// The game's outbound links and in-house promotions, read from content/links.json and promos.json.
#include "ads/ad_content.hpp"

#include <fmt/format.h>

#include "platform/engine/engine.hpp"
#include "scenes/content.hpp"

namespace br {

// Calls load_content for each request and answers bad data in two ways. link_setting catches
// ContentError, logs it and returns an empty string, so its caller must cope with having no
// address; load_promos lets the error travel on to its caller.
std::string link_setting(Engine& engine, const std::string& key) {
    try {
        const nlohmann::json links = load_content("links.json");
        const auto it = links.find(key);
        if (it != links.end() && it->is_string()) return it->get<std::string>();
        engine.log().error(fmt::format("links.json has no link \"{}\"", key));
    } catch (const ContentError& e) {
        engine.log().error(e.what());
    }
    return {};
}

std::vector<Promo> load_promos() {
    const nlohmann::json doc = load_content("promos.json");
    const auto list = doc.find("promos");
    // An empty list is refused too, so a returned vector holds at least one promo.
    if (list == doc.end() || !list->is_array() || list->empty())
        throw ContentError(content_dir() + "/promos.json: \"promos\" must be a list of pictures");
    std::vector<Promo> promos;
    for (const auto& entry : *list) {
        // The contains checks must precede the lookups: operator[] on a const json object has
        // undefined behaviour for a missing key.
        if (!entry.is_object() || !entry.contains("sprite") || !entry.contains("link") ||
            !entry["sprite"].is_string() || !entry["link"].is_string())
            throw ContentError(content_dir() +
                               "/promos.json: each promo needs \"sprite\" and \"link\"");
        promos.push_back({entry["sprite"].get<std::string>(), entry["link"].get<std::string>()});
    }
    return promos;
}

}  // namespace br
