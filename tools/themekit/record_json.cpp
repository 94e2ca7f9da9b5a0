#include "tools/themekit/record_json.h"

#include <cstdint>
#include <cstdio>

namespace vnk::themekit {

namespace {

// Code points of the bytes 0x80 to 0x9F; the five the code page leaves unused
// map to the control characters of the same number, as Windows does.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

std::uint16_t codePoint(unsigned char byte) {
    // Outside 0x80 to 0x9F a byte's value is its code point, so 0xE9 stays 0x00E9 while 0x80
    // becomes 0x20AC.
    return byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : byte;
}

void appendEscape(std::string& out, std::uint16_t code) {
    char buffer[8];
    // Every code point here fits in four hex digits, and the six characters plus the terminator
    // fit the eight-byte buffer.
    std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
    out += buffer;
}

// value must already be JSON text, either a quoted string or a number; last drops the trailing
// comma.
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
        switch (byte) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                // DEL (0x7F) and every byte from 0x80 up are escaped as well, so the output is
                // plain ASCII.
                if (byte < 0x20 || byte >= 0x7F) {
                    appendEscape(out, codePoint(byte));
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

std::string recordJson(const theme::ThemeFileRecord& record) {
    std::string out = "{\n";
    const auto fields = theme::nameFields(record);
    for (std::size_t i = 0; i < theme::kNameFieldCount; ++i) {
        appendField(out, theme::kNameFieldNames[i], jsonString(theme::fieldText(fields[i], theme::kNameFieldWidth)));
    }
    appendField(out, "musicVolume", std::to_string(record.musicVolume));
    appendField(out, "soundVolume", std::to_string(record.soundVolume));
    appendField(out, "windowTransparency", std::to_string(record.windowTransparency));
    appendField(out, "fontColor", std::to_string(record.fontColor));
    appendField(out, "fontShadowColor", std::to_string(record.fontShadowColor));
    appendField(out, "useFontShadow", std::to_string(record.useFontShadow));
    // The description comes last, so it is the one field written without a comma.
    appendField(out, "description", jsonString(theme::fieldText(record.description)), true);
    out += "}\n";
    return out;
}

}  // namespace vnk::themekit
