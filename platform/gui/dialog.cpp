/*
 * Adds numeric and Windows-1252 text helpers to Dialog, the refusal message, CommandPost delivery
 * and default system-command handling.
 */
#include "platform/gui/dialog.h"

#include "base/codepage1252.h"
#include "base/number_text.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace vnk::gui {

unsigned Dialog::number(int id) const { return base::leadingUnsigned(text(id)); }

void Dialog::setNumber(int id, unsigned value) { setText(id, std::to_string(value)); }

void Dialog::setRecordText(int id, std::string_view bytes) { setText(id, base::cp1252ToUtf8(bytes)); }

std::optional<std::string> Dialog::recordText(int id, std::string* refusal) const {
    char32_t refused = 0;
    std::optional<std::string> bytes = base::utf8ToCp1252(text(id), &refused);
    // The message is built only when conversion failed and the caller asked for it.
    if (!bytes && refusal) *refusal = unholdableCharacterMessage(refused);
    return bytes;
}

std::string unholdableCharacterMessage(char32_t character) {
    char number[16];
    // Prints at least four hex digits: 0x394 gives "U+0394", 0x1F600 gives "U+1F600".
    std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(character));
    return "The character \"" + base::utf8Of(character) + "\" (" + number +
           ") cannot be stored in a theme.\nTheme texts hold only the characters of Windows-1252 (Western European).";
}

void CommandPost::send(int id, int notification) {
    // Delivery happens under the lock, so close cannot empty deliver_ while a send is using it.
    const std::lock_guard<std::mutex> guard(lock_);
    if (deliver_) deliver_(id, notification);
}

void CommandPost::close() {
    const std::lock_guard<std::mutex> guard(lock_);
    deliver_ = nullptr;
}

void DialogProc::onSysCommand(Dialog& dialog, int id) {
    // The low four bits are masked off, so 0xF061 also counts as close and becomes a Cancel click.
    if ((id & 0xFFF0) == kSysCommandClose) onCommand(dialog, kIdCancel, ButtonClicked);
}

}  // namespace vnk::gui
