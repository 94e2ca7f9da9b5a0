/*
 * Fills the help page's key table with the keys in use. withKeysInUse scans the HTML for data-keys
 * attributes and copies everything up to the end of each such element's opening tag. It then
 * replaces the text up to the next '<' with keysOf's list, escaped for HTML, and copies the rest
 * of the page unchanged.
 */
#include "core/game/keys_page.h"

#include <sstream>

namespace vnk::game {

namespace {

// Escapes the four HTML-special characters so key names cannot break the markup.
std::string escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string keysOf(std::string_view settings, const Controls& controls) {
    std::istringstream words{std::string(settings)};
    std::string text;
    // Each whitespace-separated setting name is matched against every bound action; names that
    // match none add nothing.
    for (std::string setting; words >> setting;) {
        for (const ActionInfo& action : boundActions()) {
            if (setting == action.setting) text += (text.empty() ? "" : ", ") + controls.keysText(action.key);
        }
    }
    return escaped(text);
}

}  // namespace

std::string withKeysInUse(std::string_view html, const Controls& controls) {
    static constexpr std::string_view kMark = "data-keys=\"";
    std::string out;
    std::size_t at = 0;
    for (std::size_t mark; (mark = html.find(kMark, at)) != std::string_view::npos;) {
        const std::size_t namesEnd = html.find('"', mark + kMark.size());
        const std::size_t open = namesEnd == std::string_view::npos ? namesEnd : html.find('>', namesEnd);
        const std::size_t close = open == std::string_view::npos ? open : html.find('<', open);
        // An unclosed attribute, a missing '>' or no following '<' stops the scan, and the rest of
        // the page is copied as it stands.
        if (close == std::string_view::npos) break;
        out += html.substr(at, open + 1 - at);
        out += keysOf(html.substr(mark + kMark.size(), namesEnd - mark - kMark.size()), controls);
        // Resuming at the '<' drops the element's old text: in <td data-keys="key_left">?</td> the
        // "?" is replaced.
        at = close;
    }
    out += html.substr(at);
    return out;
}

}  // namespace vnk::game
