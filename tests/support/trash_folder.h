#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace vnk::testing {

// Points the home trash into `dataHome` ($XDG_DATA_HOME) for its life, the old
// value restored after, and reads what lies in that trash.
class TrashFolder {
public:
    explicit TrashFolder(const std::string& dataHome) : trash_(dataHome + "/Trash") {
        if (const char* old = ::getenv("XDG_DATA_HOME")) previous_ = old;
        ::setenv("XDG_DATA_HOME", dataHome.c_str(), 1);
    }
    ~TrashFolder() {
        if (previous_) {
            ::setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        } else {
            ::unsetenv("XDG_DATA_HOME");
        }
    }
    TrashFolder(const TrashFolder&) = delete;
    TrashFolder& operator=(const TrashFolder&) = delete;

    const std::string& path() const { return trash_; }
    std::string file(const std::string& name) const { return trash_ + "/files/" + name; }

    // The names under files/, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(trash_ + "/files", error)) {
            found.push_back(entry.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    // The text of info/NAME.trashinfo; nothing when it is missing.
    std::optional<std::string> info(const std::string& name) const { return readText(trash_ + "/info/" + name + ".trashinfo"); }

    static std::optional<std::string> readText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return std::nullopt;
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string trash_;
    std::optional<std::string> previous_;
};

}  // namespace vnk::testing
