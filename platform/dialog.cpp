/*
 * Converts between dialog control text and the values a record holds. Unsigned numbers are read
 * leniently from a box's leading digits, and single-byte Windows-1252 text is carried in the box
 * as UTF-8. Text the code page cannot hold yields nothing, plus a message that names the
 * character. Close on the system menu becomes a Cancel click.
 */
#include "platform/dialog.h"

#include "platform/codepage1252.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vnk::platform {

// Skips leading blanks and tabs, then reads digits up to the first non-digit and ignores the rest:
// "  42abc" gives 42, while "-5" or "" gives 0.
unsigned leadingUnsigned(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + static_cast<unsigned>(text[i] - '0');
        // Saturate: a huge number must still read as huge, never wrap to a small one.
        if (value > 0xFFFFFFFFull) return 0xFFFFFFFFu;
    }
    return static_cast<unsigned>(value);
}

unsigned Dialog::number(int id) const { return leadingUnsigned(text(id)); }

void Dialog::setNumber(int id, unsigned value) { setText(id, std::to_string(value)); }

void Dialog::setRecordText(int id, std::string_view bytes) { setText(id, cp1252ToUtf8(bytes)); }

// refusal may be null; it is written only when the conversion fails.
std::optional<std::string> Dialog::recordText(int id, std::string* refusal) const {
    char32_t refused = 0;
    std::optional<std::string> bytes = utf8ToCp1252(text(id), &refused);
    if (!bytes && refusal) *refusal = unholdableCharacterMessage(refused);
    return bytes;
}

std::string unholdableCharacterMessage(char32_t character) {
    char number[16];
    // %04X pads to at least four hex digits, so 0x41 gives "U+0041" and larger code points print
    // in full.
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(character));
    return "The character \"" + utf8Of(character) + "\" (" + number +
           ") cannot be stored in a theme.\nTheme texts hold only the characters of Windows-1252 (Western European).";
}

void DialogProc::onSysCommand(Dialog& dialog, int id) {
    // The low four bits of a system command are masked off before comparing, as on Windows, where
    // they are not part of the command's identity.
    if ((id & 0xFFF0) == kSysCommandClose) onCommand(dialog, kIdCancel, ButtonClicked);
}

}  // namespace vnk::platform
