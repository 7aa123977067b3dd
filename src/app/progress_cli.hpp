// `bottle-range progress export|import FILE`: the saved progress as a JSON file, and back.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "servers/prefs/value.hpp"

namespace br {

// The largest file import reads: a full store exports to a few kilobytes.
constexpr std::size_t kImportCap = 1 << 20;

// The store file of a data folder ("" means the player's own folder).
std::string store_path_in(const std::string& data_dir);

// Every key of the store as the export document:
// {"game": "bottle-range", "progress_format": 1, "keys": {"Tcoins": {"int": 150}, ...}}.
nlohmann::json progress_document(const prefs::ValueMap& values);

// The keys of an export document after checking its shape, each key's type and the ranges of the
// progress keys; nullopt with every problem found in `problems`, one a line.
std::optional<prefs::ValueMap> read_progress_document(const nlohmann::json& doc,
                                                      std::vector<std::string>& problems);

// Writes every key of the store in `data_dir` to `file`; never changes the store.
// 0 on success; 1 with the reason on `err`.
int export_progress(const std::string& data_dir, const std::string& file, std::ostream& out,
                    std::ostream& err);
// Checks `file` and replaces the store's keys with its keys in one transaction, or changes
// nothing and says why. Recorded analytics events are kept. 0 on success; 1 otherwise.
int import_progress(const std::string& data_dir, const std::string& file, std::ostream& out,
                    std::ostream& err);

}  // namespace br
