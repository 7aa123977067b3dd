// Reading and checking the links and the promotions.
#include "content/links.hpp"

#include <fmt/format.h>

#include "content/catalogue.hpp"
#include "content/content_file.hpp"
#include "content/json_reader.hpp"
#include "platform/engine/engine.hpp"

namespace br {
namespace {

bool starts_with(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

std::string web_link(const ContentReader& r, const nlohmann::json& obj, const std::string& key,
                     const std::string& path) {
    std::string link = r.string(obj, key, path);
    if (!is_web_link(link))
        r.fail(path.empty() ? key : path + "." + key,
               fmt::format("\"{}\" is not an http or https address", link));
    return link;
}

}  // namespace

bool is_web_link(const std::string& link) {
    std::size_t rest = 0;
    if (starts_with(link, "https://"))
        rest = 8;
    else if (starts_with(link, "http://"))
        rest = 7;
    else
        return false;
    if (link.size() <= rest || link[rest] == '/') return false;
    // The cast matters where char is signed: bytes above 0x7f, as in UTF-8 text, would be negative
    // and be taken for control characters.
    for (const char c : link)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

Links load_links() {
    const nlohmann::json doc = load_content("links.json");
    const ContentReader r(content_dir() + "/links.json", 0);
    r.only_fields(doc, "", {"store_page", "privacy_policy", "other_game"}, {});
    // Filled by position, so the order must follow the members of Links.
    return {web_link(r, doc, "store_page", ""), web_link(r, doc, "privacy_policy", ""),
            web_link(r, doc, "other_game", "")};
}

std::vector<Promo> load_promos() {
    const nlohmann::json doc = load_content("promos.json");
    const ContentReader r(content_dir() + "/promos.json", 0);
    const nlohmann::json& list = r.array(doc, "promos", "");
    if (list.empty()) r.fail("promos", "must be a list of pictures");
    std::vector<Promo> promos;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string at = fmt::format("promos[{}]", i);
        r.only_fields(list[i], at, {"sprite", "link"}, {});
        promos.push_back({r.string(list[i], "sprite", at), web_link(r, list[i], "link", at)});
    }
    return promos;
}

std::string link_setting(Engine& engine, const std::string& key) {
    const Links& links = engine.content().links;
    if (key == "store_page") return links.store_page;
    if (key == "privacy_policy") return links.privacy_policy;
    if (key == "other_game") return links.other_game;
    // A new link needs a member in Links, a field in load_links and a branch above; without the
    // branch its key ends up here.
    engine.log().error(fmt::format("links.json has no link \"{}\"", key));
    return {};
}

}  // namespace br
