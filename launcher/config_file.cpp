/*
 * Reads and writes the options file as lines of a key, whitespace and a value. read lays each pair
 * from the file over whatever set or an earlier line stored, always returns true even when the
 * file cannot be opened, and with writeBack rewrites the file. write emits only keys registered
 * through set, in the order set first saw them, so keys found only in the file stay in memory but
 * are never written. get stores No Value for a missing key without adding it to that order.
 */
#include "launcher/config_file.h"

#include "platform/files.h"

#include <cstdarg>
#include <cstdio>
#include <fstream>

namespace vnk::launcher {

namespace {

bool isKeyEnd(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n'; }

}  // namespace

bool ConfigFile::read(const std::string& fileName, bool writeBack) {
    // Names resolve without regard to case, as the game folder's names do.
    std::ifstream in(platform::resolveExisting(fileName).value_or(fileName), std::ios::binary);
    if (in) {
        std::string line;
        while (std::getline(in, line)) {
            // Files written on other systems end their lines in CR LF.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // A line at or over kConfigLineLimit ends the reading: it and every later line are
            // ignored, while pairs from earlier lines are kept.
            if (line.size() >= kConfigLineLimit) break;
            std::size_t start = 0;
            while (start < line.size() && isKeyEnd(line[start])) ++start;
            std::size_t end = start;
            while (end < line.size() && !isKeyEnd(line[end])) ++end;
            std::string key = line.substr(start, end - start);
            std::string value = line.substr(end);
            trim(value, " \t");
            // A key with no value, such as a bare audio line or one followed only by blanks,
            // leaves the stored value as it was.
            if (!key.empty() && !value.empty()) values_[key] = value;
        }
    }
    if (writeBack) write(fileName);
    return true;
}

void ConfigFile::write(const std::string& fileName) const {
    std::ofstream out(platform::resolveForCreate(fileName).value_or(fileName), std::ios::binary | std::ios::trunc);
    if (!out) return;
    for (const std::string& key : keyOrder_) {
        out << key << ' ' << values_.at(key) << '\n';
        out.flush();
    }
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
    // vsnprintf cuts longer output to fit the buffer, so result holds at most kFormatBufferSize
    // minus one characters; an encoding error gives an empty string.
    result = n < 0 ? std::string() : std::string(buffer);
}

}  // namespace vnk::launcher
