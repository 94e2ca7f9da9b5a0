#include "platform/dialog.h"

#include <cstdint>
#include <string>

namespace vnk::platform {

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

void DialogProc::onSysCommand(Dialog& dialog, int id) {
    if ((id & 0xFFF0) == kSysCommandClose) onCommand(dialog, kIdCancel, ButtonClicked);
}

}  // namespace vnk::platform
