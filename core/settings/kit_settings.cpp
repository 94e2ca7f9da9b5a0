/*
 * Picks the home page and e-mail address from the environment, falling back to the built-in ones.
 * Only the home page is checked for form.
 */
#include "core/settings/kit_settings.h"

#include <cstdlib>
#include <string_view>

namespace vnk::settings {

namespace {
bool isWebAddress(std::string_view address) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (address.size() > scheme.size() && address.substr(0, scheme.size()) == scheme) {
            // One token: no blanks or control characters to confuse the opener.
            for (char c : address) {
                // Any byte at or below a space, or DEL, refuses the whole address.
                if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
            }
            return true;
        }
    }
    return false;
}
}  // namespace

std::string homePageAddress() {
    const char* configured = std::getenv("VNK_HOMEPAGE");
    if (configured && isWebAddress(configured)) return configured;
    return kDefaultHomePage;
}

std::string emailAddress() {
    const char* configured = std::getenv("VNK_EDITOR_EMAIL");
    return configured && *configured ? configured : kDefaultEmail;
}

}  // namespace vnk::settings
