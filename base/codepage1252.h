#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vnk::base {

// Windows-1252, the single-byte code page that theme records hold their text
// in, against the Unicode text a desktop shows and takes (UTF-8 here).
//
// The five bytes the code page leaves unused (81 8D 8F 90 9D) stand for the
// control characters of the same number, as Windows' own conversion gives
// them: every byte has a character, so any record text comes back unchanged.

char32_t cp1252ToCodePoint(unsigned char byte);
// The byte of a character, or nothing when the code page cannot hold it.
std::optional<unsigned char> codePointToCp1252(char32_t character);

// Never fails: every byte has its character.
std::string cp1252ToUtf8(std::string_view bytes);

// Nothing when a character has no byte in the code page; `refused` then
// gives the first such character (U+FFFD for a malformed UTF-8 sequence).
std::optional<std::string> utf8ToCp1252(std::string_view utf8, char32_t* refused = nullptr);

// Whether the text is well-formed UTF-8.
bool isUtf8(std::string_view text);

// The character in UTF-8; U+FFFD for what is no Unicode scalar value.
std::string utf8Of(char32_t character);

}  // namespace vnk::base
