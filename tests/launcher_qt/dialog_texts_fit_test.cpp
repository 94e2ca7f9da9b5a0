#include "apps/quorvel/launcher_resources.h"
#include "qt_text_fit_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vnk::launcher {
namespace {

// Every text of the launcher's dialogs shows whole on this machine's fonts.
TEST(LauncherQtDialogs, EveryTextShowsWhole) {
    for (const platform::DialogTemplate* t :
         {&aboutDialogTemplate(), &launcherDialogTemplate(), &optionsDialogTemplate()}) {
        EXPECT_EQ(platform::qt::testing::cutTexts(*t), std::vector<std::string>{}) << t->name;
    }
}

}  // namespace
}  // namespace vnk::launcher
