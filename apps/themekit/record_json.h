#pragma once

#include "core/theme/theme_file.h"

#include <string>
#include <string_view>

namespace vnk::themekit {

// A JSON string literal of record text: the text is in the Windows ANSI code
// page (1252), so every byte above 127 becomes its \u escape and the output
// is plain ASCII.
std::string jsonString(std::string_view ansiText);

// A JSON string literal of a name or path as the disk holds it: UTF-8 where the
// bytes are UTF-8 (every character past ASCII as its \u escape), and each byte
// that is not as the lone surrogate \udc80 to \udcff (Python's surrogateescape),
// so the bytes can be had back. The output is plain ASCII.
std::string diskNameJson(std::string_view name);

// Every field of the record as one JSON object, keys named as the fields, in record order:
// the file names as names on disk, the description as record text.
std::string recordJson(const theme::ThemeFileRecord& record);

}  // namespace vnk::themekit
