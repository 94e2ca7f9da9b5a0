#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace vnk::qt {

// The kit's texts are bytes: UTF-8 where valid, else the single-byte code page
// of old theme files (read as Latin-1 so nothing is lost on screen).
QString toQString(std::string_view text);
std::string fromQString(const QString& text);

// Multi-line edits hand texts to the program with CR LF breaks.
std::string toCrLf(std::string_view text);
std::string fromCrLf(std::string_view text);

}  // namespace vnk::qt
