#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/main_menu.h"
#include "core/game/controls.h"
#include "core/game/keys_page.h"
#include "tests/support/file_bytes.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vnk::mendrit::testing {
namespace {

// The heading a command has in the help's contents: its menu text without the
// mnemonic, the hint in brackets ("&Open...\tCtrl+O" is "Open... (Ctrl+O)",
// "&Background...\t(320x240)" is "Background... (320x240)").
std::string headingOf(const std::string& itemText) {
    std::string heading;
    for (std::size_t i = 0; i < itemText.size(); ++i) {
        if (itemText[i] == '&') {
            if (i + 1 < itemText.size() && itemText[i + 1] == '&') heading += itemText[++i];
            continue;
        }
        if (itemText[i] == '\t') {
            const std::string hint = itemText.substr(i + 1);
            heading += hint.starts_with("(") ? " " + hint : " (" + hint + ")";
            break;
        }
        heading += itemText[i];
    }
    return heading;
}

void collectHeadings(const std::vector<gui::MenuItem>& items, std::set<std::string>& headings) {
    for (const gui::MenuItem& item : items) {
        if (item.kind == gui::MenuItem::Kind::Popup) {
            headings.insert(headingOf(item.text));  // Sound has an entry of its own
            collectHeadings(item.items, headings);
        } else if (item.kind == gui::MenuItem::Kind::Command) {
            // The recent themes' items carry the themes' names: one entry for them all.
            const bool recent = item.id >= kCmdRecentTheme1 && item.id < kCmdRecentTheme1 + kRecentThemeCount;
            headings.insert(recent ? "Recent Themes" : headingOf(item.text));
        }
    }
}

TEST(HelpContents, EveryMenuCommandHasAnEntry) {
    const auto bytes = vnk::testing::readBytes(std::string(VNK_SOURCE_DIR) + "/assets/help/edithelp.html");
    const std::string help(bytes.begin(), bytes.end());
    ASSERT_FALSE(help.empty());
    std::set<std::string> wanted;
    for (const gui::MenuItem& popup : mainMenu().bar) collectHeadings(popup.items, wanted);
    for (const std::string& heading : wanted) {
        // Headings as the help writes them: & as &amp;.
        std::string html;
        for (char c : heading) html += c == '&' ? std::string("&amp;") : std::string(1, c);
        // The help window's contents list the headings of levels 1 to 3; commands are level 3.
        EXPECT_NE(help.find("<h3>" + html + "</h3>"), std::string::npos) << "no help entry for \"" << heading << "\"";
    }
}

// The keys page, as the help file stands, is what the game's default keys
// fill in; and every action a player can give a key is on it.
TEST(HelpContents, TheKeysPageNamesTheDefaultKeysOfEveryAction) {
    const auto bytes = vnk::testing::readBytes(std::string(VNK_SOURCE_DIR) + "/assets/help/edithelp.html");
    const std::string help(bytes.begin(), bytes.end());
    EXPECT_EQ(game::withKeysInUse(help, game::Controls()), help);
    for (const game::ActionInfo& action : game::boundActions()) {
        const std::string setting = action.setting;
        const bool marked = help.find(setting + "\"") != std::string::npos || help.find(setting + " ") != std::string::npos;
        EXPECT_TRUE(marked) << setting;
    }
}

}  // namespace
}  // namespace vnk::mendrit::testing
