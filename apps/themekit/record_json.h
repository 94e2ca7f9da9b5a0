#pragma once

#include "core/theme/theme_file.h"

#include <string>
#include <string_view>

namespace vnk::themekit {

// A JSON string literal of record text: the text is in the Windows ANSI code
// page (1252), so every byte above 127 becomes its \u escape and the output
// is plain ASCII.
std::string jsonString(std::string_view ansiText);

// Every field of the record as one JSON object, keys named as the fields, in record order.
std::string recordJson(const theme::ThemeFileRecord& record);

}  // namespace vnk::themekit
