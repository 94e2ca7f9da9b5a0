#pragma once

#include <stdlib.h>

#include <optional>
#include <string>

namespace vnk::testing {

// Points the user's configuration and cache folders ($XDG_CONFIG_HOME,
// $XDG_CACHE_HOME) under `root` for its life, the old values restored after,
// so a test never writes the account's own settings or cache.
class UserFolders {
public:
    explicit UserFolders(const std::string& root) : config_(root + "/config"), cache_(root + "/cache") {
        keep("XDG_CONFIG_HOME", config_, configBefore_);
        keep("XDG_CACHE_HOME", cache_, cacheBefore_);
    }
    ~UserFolders() {
        restore("XDG_CONFIG_HOME", configBefore_);
        restore("XDG_CACHE_HOME", cacheBefore_);
    }
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    // The kit's own folders in them.
    std::string kitConfig() const { return config_ + "/vornak-theme-kit"; }
    std::string kitCache() const { return cache_ + "/vornak-theme-kit"; }

private:
    static void keep(const char* name, const std::string& value, std::optional<std::string>& before) {
        if (const char* old = ::getenv(name)) before = old;
        ::setenv(name, value.c_str(), 1);
    }
    static void restore(const char* name, const std::optional<std::string>& before) {
        if (before) {
            ::setenv(name, before->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    std::string config_;
    std::string cache_;
    std::optional<std::string> configBefore_;
    std::optional<std::string> cacheBefore_;
};

}  // namespace vnk::testing
