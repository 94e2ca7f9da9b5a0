#include "apps/themekit/record_json.h"

#include "platform/system/codepage1252.h"

#include <cstdint>
#include <cstdio>

namespace vnk::themekit {

namespace {

void appendEscape(std::string& out, std::uint16_t code) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "\\u%04x", code);
    out += buffer;
}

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
                if (byte < 0x20 || byte >= 0x7F) {
                    appendEscape(out, static_cast<std::uint16_t>(platform::cp1252ToCodePoint(byte)));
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
    appendField(out, "description", jsonString(theme::fieldText(record.description)), true);
    out += "}\n";
    return out;
}

}  // namespace vnk::themekit
