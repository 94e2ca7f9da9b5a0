#include "platform/gui/error_box.h"

#include <cstdarg>
#include <cstdio>

namespace vnk::gui {

namespace {
char g_formatBuffer[kErrorFormatBufferSize];
}

Answer showError(std::string_view text) {
    return messageBox(nullptr, text, "Error", Icon::Error, Buttons::Ok);
}

Answer showErrorFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // vsnprintf truncates and always terminates, so the buffer can never overflow.
    std::vsnprintf(g_formatBuffer, sizeof g_formatBuffer, format, args);
    va_end(args);
    return showError(g_formatBuffer);
}

}  // namespace vnk::gui
