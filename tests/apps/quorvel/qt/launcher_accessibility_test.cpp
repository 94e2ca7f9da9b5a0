/*
 * Checks that each of the launcher's three dialogs, built on the Qt backend, gives every control
 * the expected accessible role, spoken name and, where one is listed, group. For each dialog
 * template it builds a QtDialog and compares each control, taken by its index in the template,
 * with the expected list. A support check then reports any further accessibility faults, and it
 * must return none. The two images are registered first, so the picture controls are built with
 * them.
 */
#include "apps/quorvel/launcher_resources.h"
#include "core/settings/kit_settings.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog.h"
#include "tests/support/qt/qt_accessibility_check.h"
#include "tests/support/qt/qt_test_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnk::assets {
void registerImage_128();
void registerImage_129();
}  // namespace vnk::assets

namespace vnk::quorvel {
namespace {

using qt::testing::SpokenControl;
using R = QAccessible::Role;

TEST(LauncherAccessibility, EveryDialogNamesEachControlWithItsRoleAndGroup) {
    // The icon and the banner, as the program has them.
    assets::registerImage_128();
    assets::registerImage_129();
    // The homepage button's name is read from the settings, so the expectation follows whatever
    // address the settings give.
    const std::string home = settings::homePageAddress();
    // One dialog and what a screen reader should hear for each of its controls, index for index;
    // entries with a third string also name the control's group.
    struct DialogCase {
        const gui::DialogTemplate& dialogTemplate;
        std::vector<SpokenControl> controls;  // in template order
    };
    // Unlabelled controls, such as the launcher's grouping box and its four trailing static texts,
    // expect an empty name.
    const std::vector<DialogCase> cases = {
        {aboutDialogTemplate(),
         {{R::Graphic, "Quorvel icon"}, {R::StaticText, "Vornak Theme Launcher v2.0"}, {R::Button, "OK"}}},
        {launcherDialogTemplate(),
         {{R::List, "Themes"},
          {R::Button, "Play"},
          {R::Button, "Random"},
          {R::Button, "Options..."},
          {R::Button, "Quit"},
          {R::EditableText, "Description"},
          {R::StaticText, "Themes"},
          {R::StaticText, "Description"},
          {R::Grouping, ""},
          {R::Graphic, "Quorvel"},
          {R::Button, home},
          {R::StaticText, "Find:"},
          {R::EditableText, "Find:"},
          {R::Button, "Remove Theme..."},
          {R::StaticText, "Preview"},
          {R::Graphic, "Preview of the selected theme"},
          {R::StaticText, ""},
          {R::StaticText, ""},
          {R::StaticText, ""},
          {R::StaticText, ""}}},
        {optionsDialogTemplate(),
         {{R::RadioButton, "Full Screen", "Screen Mode"},
          {R::RadioButton, "Window", "Screen Mode"},
          {R::RadioButton, "640 x 480", "Window Size"},
          {R::RadioButton, "800 x 600", "Window Size"},
          {R::RadioButton, "1024 x 768", "Window Size"},
          {R::RadioButton, "1152 x 864", "Window Size"},
          {R::RadioButton, "1280 x 1024", "Window Size"},
          {R::RadioButton, "Custom:", "Window Size"},
          {R::EditableText, "Custom width", "Window Size"},
          {R::EditableText, "Custom height", "Window Size"},
          {R::CheckBox, "Play Music & Sound Effects", "Miscellaneous"},
          {R::Button, "OK"},
          {R::Button, "Cancel"},
          {R::Grouping, "Screen Mode"},
          {R::StaticText, "x", "Window Size"},
          {R::Grouping, "Window Size"},
          {R::Grouping, "Miscellaneous"}}},
    };
    // The backend lives for the whole loop, so it exists while each QtDialog is built.
    qt::QtBackend backend;
    for (const DialogCase& c : cases) {
        // Failures are tagged with the template's name.
        SCOPED_TRACE(c.dialogTemplate.name);
        gui::DialogProc proc;
        // No parent and a default DialogProc: the dialog is only built, not run, so its controls
        // can be inspected directly.
        qt::QtDialog dialog(c.dialogTemplate, nullptr, proc);
        const auto& controls = c.dialogTemplate.controls;
        // ASSERT ends the whole test on a count mismatch, so the remaining dialogs are skipped
        // rather than indexed out of range.
        ASSERT_EQ(controls.size(), c.controls.size());
        for (std::size_t i = 0; i < controls.size(); ++i) {
            EXPECT_EQ(qt::testing::spokenControl(dialog.controlAt(i)), c.controls[i]) << i;
        }
        // The check lists fault descriptions; an empty list means none were found.
        EXPECT_EQ(qt::testing::accessibilityFaults(dialog, c.dialogTemplate), std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace vnk::quorvel
