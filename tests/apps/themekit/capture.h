/*
 * Captures everything written to a FILE* in a temporary file so tests can read it back as a
 * string.
 */
#pragma once

#include <cstdio>
#include <string>

namespace vnk::themekit {

// Everything a FILE* received.
class Capture {
public:
    Capture() : file_(std::tmpfile()) {}
    ~Capture() { std::fclose(file_); }
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    std::FILE* file() { return file_; }
    // Flushes and rewinds before reading so all buffered output is returned.
    std::string text() {
        std::fflush(file_);
        std::rewind(file_);
        std::string out;
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, file_)) out.append(buffer, n);
        return out;
    }

private:
    std::FILE* file_;
};

}  // namespace vnk::themekit
