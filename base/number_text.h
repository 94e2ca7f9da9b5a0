#pragma once

#include <optional>
#include <string_view>

namespace vnk::base {

// Numbers read from typed or stored text, each with the runtime's rule its
// caller was written for. A number beyond the type's range saturates where
// the rule reads a leading number, and is refused where the whole text counts.

// Blanks and tabs, then the leading digits; no sign. 0 when there are none,
// the largest unsigned when they go beyond it. As a dialog reads its boxes.
unsigned leadingUnsigned(std::string_view text);

// White space, an optional sign, then the leading digits. 0 when there are
// none; INT_MIN or INT_MAX beyond the range. As the options read VNK.cfg.
int leadingInt(std::string_view text);

// The whole text as a whole number of int's range, blanks around it allowed;
// nothing for anything else. As data exchange takes an integer box.
std::optional<int> parseWholeNumber(std::string_view text);

}  // namespace vnk::base
