#include "apps/quorvel/launcher_resources.h"
#include "tests/support/qt/qt_text_fit_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnk::quorvel {
namespace {

// Every text of the launcher's dialogs shows whole on this machine's fonts.
TEST(LauncherQtDialogs, EveryTextShowsWhole) {
    for (const gui::DialogTemplate* t : {&aboutDialogTemplate(), &launcherDialogTemplate(), &optionsDialogTemplate()}) {
        EXPECT_EQ(qt::testing::cutTexts(*t), std::vector<std::string>{}) << t->name;
    }
}

}  // namespace
}  // namespace vnk::quorvel
