#include "apps/mendrit/shell/dialog_templates.h"
#include "qt_text_fit_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnk::editor::testing {
namespace {

// Every text of the editor's dialogs shows whole on this machine's fonts.
TEST(EditorQtDialogs, EveryTextShowsWhole) {
    for (const platform::DialogTemplate* t : {&newThemeTemplate(), &transparencyTemplate(), &fontOptionsTemplate(),
                                              &descriptionTemplate(), &startingVolumeTemplate(),
                                              &importPictureTemplate()}) {
        EXPECT_EQ(platform::qt::testing::cutTexts(*t), std::vector<std::string>{}) << t->name;
    }
}

}  // namespace
}  // namespace vnk::editor::testing
