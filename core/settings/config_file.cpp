#include "core/settings/config_file.h"

#include "base/file_io.h"

#include <cstdarg>
#include <cstdio>

namespace vnk::settings {

namespace {

bool isKeyEnd(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

}  // namespace

bool ConfigFile::read(const std::string& fileName, bool writeBack) {
    // A file past the limit is nobody's settings: it counts as one that cannot be opened.
    const base::FileContents file = base::readFileBytes(fileName, kConfigFileLimit);
    if (file.ok() && !file.longer) {
        std::string_view rest = file.bytes;
        while (!rest.empty()) {
            const std::size_t lineEnd = rest.find('\n');
            std::string_view line = rest.substr(0, lineEnd);
            rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 1);
            // Files written on other systems end their lines in CR LF.
            if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
            if (line.size() >= kConfigLineLimit) break;
            std::size_t start = 0;
            while (start < line.size() && isKeyEnd(line[start])) ++start;
            std::size_t end = start;
            while (end < line.size() && !isKeyEnd(line[end])) ++end;
            std::string key(line.substr(start, end - start));
            std::string value(line.substr(end));
            trim(value, " \t");
            if (!key.empty() && !value.empty()) values_[key] = value;
        }
    }
    if (writeBack) write(fileName);
    return true;
}

bool ConfigFile::write(const std::string& fileName) const {
    std::string text;
    for (const std::string& key : keyOrder_) text += key + ' ' + values_.at(key) + '\n';
    // A new file renamed over the old one: a full disk or a crash part-way
    // leaves the player's settings as they were.
    return base::replaceFile(fileName, text);
}

std::string& ConfigFile::get(const std::string& key) {
    return values_.try_emplace(key, "No Value").first->second;
}

void ConfigFile::set(const std::string& key, const std::string& value) {
    if (!values_.contains(key)) keyOrder_.push_back(key);
    values_[key] = value;
}

void trim(std::string& text, std::string_view chars) {
    const std::size_t first = text.find_first_not_of(chars);
    if (first == std::string::npos) {
        text.clear();
        return;
    }
    const std::size_t last = text.find_last_not_of(chars);
    text = text.substr(first, last - first + 1);
}

void formatText(std::string& result, const char* format, ...) {
    static char buffer[kFormatBufferSize];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    result = n < 0 ? std::string() : std::string(buffer);
}

}  // namespace vnk::settings
