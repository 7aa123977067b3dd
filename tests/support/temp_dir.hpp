// A scratch folder for tests, removed (read-only parts too) when the test ends.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

namespace br::test {

// Creates a uniquely named folder on construction and deletes it with its contents on destruction.
// The object owns the folder, so copying is disabled: a destroyed copy would delete it under the
// other. file() only joins a path and creates nothing.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "br-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // Tests may leave parts read-only; make them removable first.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored)) {
            // Removing an entry needs write permission on its parent folder, so files keep their
            // modes. The iterator enters a folder only on its next step, after this change.
            if (entry.is_directory(ignored)) ::chmod(entry.path().c_str(), 0700);
        }
        ::chmod(path_.c_str(), 0700);
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_)) {
            out.push_back(entry.path().filename().string());
        }
        return out;
    }

private:
    std::string path_;
};

}  // namespace br::test
