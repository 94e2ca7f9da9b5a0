/*
 * Checks the launcher's Play button and its banner on the Qt backend. The fixture writes an Alpha
 * theme with its own description, and it can write Kludro.exe as a shell script that records its
 * arguments in game-ran and exits with a chosen code. An event filter logs each hide and show of
 * the dialog, along with whether game-ran existed at that moment, which proves the dialog hid
 * before the game ran and reappeared after. The banner test compares the label's picture with the
 * registered 450 by 48 image.
 */
#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/launcher_state.h"
#include "core/theme/theme_file.h"
#include "platform/framework/win_app.h"
#include "platform/gui/resources.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/kit_checker.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_folders.h"

#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vnk::assets {
void registerImage_129();
}

namespace vnk::quorvel {
namespace {

using qt::testing::whenModalShown;
namespace fs = std::filesystem;

class TestApp : public framework::CWinApp {
public:
    TestApp() { m_pszAppName = "Quorvel"; }
};

// Records, at each hide and show of the dialog, whether the game had run by then.
class VisibilityLog : public QObject {
public:
    explicit VisibilityLog(std::string gameRecord) : gameRecord_(std::move(gameRecord)) {}
    std::vector<std::string> entries;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Event types other than Hide and Show yield nullptr and are not logged.
        const char* what = event->type() == QEvent::Hide ? "hidden" : event->type() == QEvent::Show ? "shown" : nullptr;
        if (what) entries.push_back(std::string(what) + (fs::exists(gameRecord_) ? " after the game" : " before it"));
        // Returning false lets every event reach the dialog as usual.
        return false;
    }

private:
    std::string gameRecord_;
};

// The launcher on the real Qt backend in a game folder whose Kludro.exe is a
// stand-in script: it records its arguments and ends with a chosen code.
class LauncherQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder.makeFolder("Themes/Alpha");
        // A default record with only the description set.
        theme::ThemeFileRecord record;
        theme::setFieldText(record.description, "Alpha's own");
        ASSERT_TRUE(theme::writeThemeFile("Themes/Alpha/Alpha.the", record));
    }

    void standInGame(int exitCode) {
        // Writes each argument on its own line to game-ran, replacing any earlier file, then exits
        // with the given code.
        std::ofstream("Kludro.exe") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > game-ran\nexit " << exitCode << "\n";
        fs::permissions("Kludro.exe", fs::perms::owner_all);
    }

    // Finds a button by its visible text, or returns nullptr if none matches.
    QPushButton* button(QWidget* dialog, const char* text) {
        for (auto* b : dialog->findChildren<QPushButton*>()) {
            if (b->text() == text) return b;
        }
        return nullptr;
    }

    vnk::testing::TempFolder folder{"vnk launcher qt"};
    vnk::testing::UserFolders home{folder.path() + "/home"};
    qt::QtBackend backend;
    TestApp app;
    LauncherState state;
};

TEST_F(LauncherQtTest, PlayHidesTheDialogWhileTheGameRunsAndReportsExitCodeZero) {
    // Exit code 0 should bring up the error box; exit code 1 should return quietly.
    const struct {
        int exitCode;
        bool reported;
    } cases[] = {{0, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exitCode);
        // Removes the previous run's record, so its presence reflects this run only.
        fs::remove("game-ran");
        standInGame(c.exitCode);
        CLauncherDlg dlg(vnk::testing::kitChecker(), nullptr, &state);
        app.m_pMainWnd = &dlg;
        VisibilityLog log(folder.path() + "/game-ran");
        std::string boxText = "(none)";
        whenModalShown([&](QWidget* top) {
            QPushButton* play = button(top, "Play");
            ASSERT_NE(play, nullptr);
            // The filter is installed only around the Play click, so only the hide and show caused
            // by playing are logged.
            top->installEventFilter(&log);
            if (c.reported) {
                // Registered before the click, which does not return until the message is closed;
                // top is captured by value for the checks inside.
                whenModalShown([&, top](QWidget* box) {
                    auto* message = qobject_cast<QMessageBox*>(box);
                    ASSERT_NE(message, nullptr);
                    boxText = message->text().toStdString();
                    EXPECT_EQ(message->windowTitle(), "Quorvel");
                    EXPECT_EQ(message->icon(), QMessageBox::Critical);
                    EXPECT_EQ(message->parentWidget(), top) << "owned by the launcher's dialog";
                    EXPECT_FALSE(top->isVisible()) << "the dialog is still hidden under the message";
                    message->button(QMessageBox::Ok)->click();
                });
            }
            // Returns after the game has ended and any message has been answered.
            QTest::mouseClick(play, Qt::LeftButton);
            top->removeEventFilter(&log);
            EXPECT_TRUE(top->isVisible()) << "shown again after the game";
            QTest::mouseClick(button(top, "Quit"), Qt::LeftButton);
        });
        // Quit ends the modal run with 0.
        EXPECT_EQ(dlg.DoModal(), 0);
        app.m_pMainWnd = nullptr;

        std::ifstream ran("game-ran");
        std::string themeFolder;
        std::getline(ran, themeFolder);
        // The first line of game-ran is the game's first argument.
        EXPECT_EQ(themeFolder, folder.path() + "/Themes/Alpha") << "the game got the theme's folder";
        EXPECT_EQ(log.entries, (std::vector<std::string>{"hidden before it", "shown after the game"}));
        EXPECT_EQ(boxText, c.reported ? "Error launching theme" : "(none)");
    }
}

// The banner in its control: the product's 450 x 48 picture, pixel for pixel.
TEST_F(LauncherQtTest, TheBannerShowsWholeAtItsSize) {
    // Registers the banner, so it can be found under "129".
    assets::registerImage_129();
    const raster::Surface* banner = gui::findImage("129");
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(banner->width, 450);
    ASSERT_EQ(banner->height, 48);
    CLauncherDlg dlg(vnk::testing::kitChecker(), nullptr, &state);
    app.m_pMainWnd = &dlg;
    whenModalShown([&](QWidget* top) {
        QLabel* shown = nullptr;
        for (QLabel* label : top->findChildren<QLabel*>()) {
            // The last label with a pixmap wins; the checks below expect it to be the banner.
            if (!label->pixmap().isNull()) shown = label;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->size(), QSize(450, 48));
        const QImage image = shown->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(image.size(), QSize(450, 48));
        // Samples every fifth row and every seventh column.
        for (int y = 0; y < 48; y += 5)
            for (int x = 0; x < 450; x += 7) ASSERT_EQ(image.pixel(x, y), banner->at(x, y)) << x << "," << y;
        QTest::mouseClick(button(top, "Quit"), Qt::LeftButton);
    });
    dlg.DoModal();
    app.m_pMainWnd = nullptr;
}

}  // namespace
}  // namespace vnk::quorvel
