#pragma once

#include "platform/gui/message_box.h"

#include <cstddef>

namespace vnk::gui {

// The editor's error box: no owner, caption "Error", error icon, OK.
Answer showError(std::string_view text);

// printf-style into one program-wide buffer; an over-long result is cut.
Answer showErrorFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));

inline constexpr std::size_t kErrorFormatBufferSize = 2048;

}  // namespace vnk::gui
