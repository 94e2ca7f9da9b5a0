#include "apps/mendrit/shell/dialog_templates.h"
#include "tests/support/qt/qt_text_fit_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnk::mendrit::testing {
namespace {

// Every text of the editor's dialogs shows whole on this machine's fonts.
TEST(EditorQtDialogs, EveryTextShowsWhole) {
    for (const gui::DialogTemplate* t :
         {&newThemeTemplate(), &transparencyTemplate(), &fontOptionsTemplate(), &descriptionTemplate(),
          &startingVolumeTemplate(), &importPictureTemplate(), &whichSoundTemplate(), &listenTemplate()}) {
        EXPECT_EQ(qt::testing::cutTexts(*t), std::vector<std::string>{}) << t->name;
    }
}

}  // namespace
}  // namespace vnk::mendrit::testing
