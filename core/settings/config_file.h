#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::settings {

// A small store of key-value text lines ("key value"). Written back in a
// fixed form: one line per key that was set, in the order keys were first set.
class ConfigFile {
public:
    // Takes every usable line of the file into the values (a missing file
    // counts as empty); with writeBack the file is then written. Always true.
    bool read(const std::string& fileName, bool writeBack);
    // Replaces the file whole; false when it could not (the old file is then
    // untouched). Nothing is shown: the store's writes are silent.
    bool write(const std::string& fileName) const;

    // The value under key, to read or replace in place; a key never stored
    // is added (not to the written keys) with "No Value".
    std::string& get(const std::string& key);
    void set(const std::string& key, const std::string& value);

    const std::vector<std::string>& keyOrder() const { return keyOrder_; }
    const std::map<std::string, std::string>& values() const { return values_; }

private:
    std::vector<std::string> keyOrder_;
    std::map<std::string, std::string> values_;
};

// Lines of this many characters or more end the reading.
inline constexpr std::size_t kConfigLineLimit = 1024;
// A file longer than this is taken as one that cannot be opened.
inline constexpr std::size_t kConfigFileLimit = 1024 * 1024;
inline constexpr std::size_t kFormatBufferSize = 4096;

// Removes every character of `chars` from both ends of text.
void trim(std::string& text, std::string_view chars);

// printf-style; a result past the 4096-character buffer is cut.
void formatText(std::string& result, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace vnk::settings
