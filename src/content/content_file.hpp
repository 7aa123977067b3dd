// Content files (levels, texts, calendar, links, tuning): where they live and how they are read.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace br {

// A content file that cannot be used; the message names the file and what is wrong.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// $BR_CONTENT_DIR, else share/bottle-range/content beside the program, else the content folder of
// the source tree it was built from; throws ContentError naming every place tried when none is
// there.
std::string content_dir();
// Parses content/<relative> strictly (content/strict_json.hpp); throws ContentError naming the
// file on a missing file or bad JSON.
nlohmann::json load_content(const std::string& relative);

}  // namespace br
