#include "apps/themekit/record_json.h"

#include "base/codepage1252.h"

#include <cstdint>
#include <cstdio>

namespace vnk::themekit {

namespace {

void appendEscape(std::string& out, std::uint16_t code) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
    out += buffer;
}

// One UTF-8 sequence at `at`: its code point and length, or 0 when the bytes are no
// well-formed sequence (overlong forms, surrogates and values past U+10FFFF are not).
std::size_t utf8Sequence(std::string_view text, std::size_t at, char32_t& code) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t min = 0;
    // Lead bytes C0 and C1 could only start overlong two-byte forms, and F5 and above would pass
    // U+10FFFF, so they fall to the final else along with continuation bytes 80 to BF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1Fu, min = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0Fu, min = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    // A sequence cut off at the end of the text is rejected rather than read past the end.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0u) != 0x80u) return 0;
        code = code << 6 | (next & 0x3Fu);
    }
    // For example, E0 80 80 decodes to 0, which is below 0x800 and therefore overlong, and ED A0
    // 80 decodes to 0xD800, a surrogate; both return 0.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void appendCodePoint(std::string& out, char32_t code) {
    if (code < 0x10000) {
        appendEscape(out, static_cast<std::uint16_t>(code));
        return;
    }
    code -= 0x10000;
    appendEscape(out, static_cast<std::uint16_t>(0xD800 + (code >> 10)));
    appendEscape(out, static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF)));
}

// The characters JSON escapes by name; false for any other byte.
bool appendNamedEscape(std::string& out, unsigned char byte) {
    // The other control bytes are not handled here; each caller escapes them numerically.
    switch (byte) {
        case '"': out += "\\\""; return true;
        case '\\': out += "\\\\"; return true;
        case '\n': out += "\\n"; return true;
        case '\r': out += "\\r"; return true;
        case '\t': out += "\\t"; return true;
        case '\b': out += "\\b"; return true;
        case '\f': out += "\\f"; return true;
        default: return false;
    }
}

// Writes one indented key and value line; `value` must already be JSON text, and the last field
// drops the comma so the object closes validly.
void appendField(std::string& out, std::string_view key, const std::string& value, bool last = false) {
    out += "  \"";
    out += key;
    out += "\": ";
    out += value;
    out += last ? "\n" : ",\n";
}

}  // namespace

std::string jsonString(std::string_view ansiText) {
    std::string out = "\"";
    for (char c : ansiText) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (appendNamedEscape(out, byte)) continue;
        if (byte < 0x20 || byte >= 0x7F) {
            appendEscape(out, static_cast<std::uint16_t>(base::cp1252ToCodePoint(byte)));
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

std::string diskNameJson(std::string_view name) {
    std::string out = "\"";
    for (std::size_t at = 0; at < name.size();) {
        const unsigned char byte = static_cast<unsigned char>(name[at]);
        if (appendNamedEscape(out, byte)) {
            ++at;
        } else if (byte >= 0x20 && byte < 0x7F) {
            out += name[at++];
        } else if (byte < 0x80) {
            appendEscape(out, byte);
            ++at;
        } else {
            char32_t code = 0;
            const std::size_t length = utf8Sequence(name, at, code);
            // A byte that starts no UTF-8 character keeps its value in a lone
            // low surrogate, as Python's surrogateescape writes it.
            appendCodePoint(out, length ? code : 0xDC00 + byte);
            at += length ? length : 1;
        }
    }
    out += '"';
    return out;
}

std::string recordJson(const theme::ThemeFileRecord& record) {
    std::string out = "{\n";
    const auto fields = theme::nameFields(record);
    for (std::size_t i = 0; i < theme::kNameFieldCount; ++i) {
        // Each name field is fixed width; fieldText reads it at kNameFieldWidth before it is
        // escaped as a disk name.
        appendField(out, theme::kNameFieldNames[i], diskNameJson(theme::fieldText(fields[i], theme::kNameFieldWidth)));
    }
    // The numeric fields are written as decimal numbers through to_string, and useFontShadow too
    // is written as a number rather than true or false.
    appendField(out, "musicVolume", std::to_string(record.musicVolume));
    appendField(out, "soundVolume", std::to_string(record.soundVolume));
    appendField(out, "windowTransparency", std::to_string(record.windowTransparency));
    appendField(out, "fontColor", std::to_string(record.fontColor));
    appendField(out, "fontShadowColor", std::to_string(record.fontShadowColor));
    appendField(out, "useFontShadow", std::to_string(record.useFontShadow));
    appendField(out, "description", jsonString(theme::fieldText(record.description)), true);
    out += "}\n";
    return out;
}

}  // namespace vnk::themekit
