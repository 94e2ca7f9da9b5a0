#include "base/ascii_case.h"
#include "base/files.h"
#include "base/list_order.h"
#include "platform/gui/file_dialog.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace vnk::base {
namespace {

// A Turkish single-byte locale, where the C library folds 'I' to a dotless
// i (253) and Latin-1 capitals to small letters: the game folder's names
// must compare as they do everywhere else.
class TurkishLocale : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string command =
            "localedef -i tr_TR -f ISO-8859-9 '" + folder.path() + "/tr_TR.ISO-8859-9' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) GTEST_SKIP() << "localedef cannot make a Turkish locale here";
        ::setenv("LOCPATH", folder.path().c_str(), 1);
        if (!std::setlocale(LC_ALL, "tr_TR.ISO-8859-9")) GTEST_SKIP() << "the Turkish locale does not load";
    }
    void TearDown() override {
        std::setlocale(LC_ALL, "C");
        ::unsetenv("LOCPATH");
    }
    vnk::testing::TempFolder folder;
};

TEST_F(TurkishLocale, NamesCompareByFoldingAToZAlone) {
    EXPECT_EQ(compareNoCase("THEMES", "themes"), 0);
    EXPECT_EQ(compareNoCase("EditFiles/FULLSCRN.EXE", "editfiles/fullscrn.exe"), 0);
    EXPECT_NE(compareNoCase("\xC0", "\xE0"), 0) << "bytes above 127 stand for themselves";
    EXPECT_EQ(asciiLower(std::string("KLUDRO.EXE \xC0")), "kludro.exe \xC0");
}

TEST_F(TurkishLocale, FilesAndFiltersFindTheirNames) {
    folder.write("Themes/IRIS/IRIS.THE");
    EXPECT_EQ(resolveExisting("themes/iris/iris.the"), "Themes/IRIS/IRIS.THE");
    EXPECT_TRUE(gui::matchesFilter(gui::FileFilter{"Theme Files (*.the)", "*.the"}, "IRIS.THE"));
    EXPECT_TRUE(gui::matchesFilter(gui::FileFilter{"Raw File Format (*.raw)", "*.RAW"}, "pic.raw"));
}

}  // namespace
}  // namespace vnk::base
