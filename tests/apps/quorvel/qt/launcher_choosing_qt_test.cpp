/*
 * Drives the launcher dialog on the Qt backend as a player would, with mouse clicks and key
 * presses, and checks what appears. The fixture builds a temporary folder with user folders and a
 * trash folder under it, a Qt backend, an application object and launcher state whose random picks
 * come from the runtime source. Its run method starts the dialog modally, hands the shown dialog
 * to a script and then ends it, so every check happens inside the modal loop. One test compares
 * each theme's preview with the screen the core composes; the other covers search, Random, Remove
 * and Esc.
 */
#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/launcher_state.h"
#include "base/random.h"
#include "platform/framework/win_app.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_picture_view.h"
#include "tests/apps/quorvel/launcher_themes.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/kit_checker.h"
#include "tests/support/temp_folder.h"
#include "tests/support/trash_folder.h"
#include "tests/support/user_folders.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>

namespace vnk::quorvel {
namespace {

using qt::testing::whenModalShown;
using testing::composedScreen;
namespace fs = std::filesystem;

class TestApp : public framework::CWinApp {
public:
    TestApp() { m_pszAppName = "Quorvel"; }
};

// Runs Qt's events until `done`, for at most five seconds; whether it came.
bool waitUntil(const std::function<bool()>& done) {
    // 500 waits of 10 ms make the five-second limit; done is checked once more afterwards, so a
    // condition met during the last wait still counts.
    for (int i = 0; i < 500 && !done(); ++i) QTest::qWait(10);
    return done();
}

// The launcher on the real Qt backend, as a player chooses by sight.
class LauncherChoosingQtTest : public ::testing::Test {
protected:
    LauncherChoosingQtTest() {
        // The runtime source is captured by value in a mutable lambda, so its state advances from
        // one pick to the next.
        state.randomPick = RandomPick([source = base::RuntimeRandom()]() mutable { return source.next(); });
    }

    // Runs the dialog; the script gets it once shown and ends it.
    void run(const std::function<void(qt::QtDialog&)>& script) {
        CLauncherDlg dlg(vnk::testing::kitChecker(), nullptr, &state);
        // The dialog is the main window only while DoModal runs and is cleared before dlg goes out
        // of scope.
        app.m_pMainWnd = &dlg;
        // Registered before DoModal, which does not return until the dialog ends; the callback
        // receives the top-level widget once it is shown.
        whenModalShown([&](QWidget* top) {
            auto* dialog = dynamic_cast<qt::QtDialog*>(dlg.running());
            ASSERT_NE(dialog, nullptr);
            EXPECT_TRUE(qt::testing::waitActive(top));
            script(*dialog);
            // Ending with code 0 after the script is what lets DoModal return.
            dialog->end(0);
        });
        dlg.DoModal();
        app.m_pMainWnd = nullptr;
    }

    static void clickRow(qt::QtDialog& d, int row) {
        auto* list = qobject_cast<QListWidget*>(d.control(IDC_THEME_LIST));
        // Clicks the centre of the row's rectangle in the viewport, so selection takes the same
        // mouse path as a player's click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    // Members are built in declaration order: the temporary folder first, because the home and
    // trash folders sit under its path.
    vnk::testing::TempFolder folder{"vnk launcher choosing"};
    vnk::testing::UserFolders home{folder.path() + "/home"};
    vnk::testing::TrashFolder trash{folder.path() + "/home/data"};
    qt::QtBackend backend;
    TestApp app;
    LauncherState state;
};

// Selecting each theme shows its screen, pixel for pixel as the core
// composes it, on screen at its own size; a missing picture is named.
TEST_F(LauncherChoosingQtTest, EachThemeShowsItsOwnScreen) {
    ASSERT_TRUE(testing::writePictureTheme("Alpha", "Red", raster::rgb(200, 0, 0)));
    ASSERT_TRUE(testing::writePictureTheme("Beta", "Green", raster::rgb(0, 160, 0)));
    // Gamma's game window picture, gone.raw, is never written, so its preview note must name the
    // missing file.
    ASSERT_TRUE(testing::writePictureTheme("Gamma", "Blue", raster::rgb(0, 0, 220), "gone.raw"));
    std::map<int, raster::Surface> expected;
    // Screens are composed before the dialog runs, keyed by list row: Alpha 0, Beta 1, Gamma 2.
    for (const auto& [row, name] : {std::pair{0, "Alpha"}, {1, "Beta"}, {2, "Gamma"}}) expected[row] = composedScreen(name);

    run([&](qt::QtDialog& d) {
        auto* view = dynamic_cast<qt::PictureView*>(d.control(IDC_PREVIEW));
        ASSERT_NE(view, nullptr);
        // Rows are visited out of order, so each selection replaces another theme's preview.
        for (const int row : {1, 2, 0}) {
            SCOPED_TRACE(row);
            clickRow(d, row);
            const raster::Surface& want = expected[row];
            // The preview can change after the click returns, so this waits until the shown
            // picture's pixels equal the expected ones.
            ASSERT_TRUE(waitUntil([&] { return view->picture() && view->picture()->pixels == want.pixels; }));
            EXPECT_EQ(view->scale(), 1);
            // Only the rectangle the picture occupies is grabbed, and it is converted to RGB32 so
            // pixel() compares with the surface's at().
            const QImage shown = view->grab(view->shownRect().toRect()).toImage().convertToFormat(QImage::Format_RGB32);
            ASSERT_EQ(shown.size(), QSize(320, 240));
            // Every third pixel in each direction is sampled: 107 columns by 80 rows of the 320 by
            // 240 screen.
            for (int y = 0; y < 240; y += 3)
                for (int x = 0; x < 320; x += 3) ASSERT_EQ(shown.pixel(x, y), want.at(x, y)) << x << "," << y;
            EXPECT_EQ(d.text(IDC_PREVIEW_NOTE), row == 2 ? "Not drawn: game window gone.raw (no such file)" : "");
        }
        // A window the player makes larger shows it larger, in whole steps.
        d.window()->resize(d.width() + 400, d.height() + 300);
        // Adding 400 by 300 leaves room for twice the 320 by 240 screen, so the scale should step
        // from 1 to 2.
        EXPECT_TRUE(waitUntil([&] { return view->scale() == 2; }));
    });
}

// The search box finds, Random draws from what it found, Remove sends the
// selected theme to the trash, and Esc brings every theme back.
TEST_F(LauncherChoosingQtTest, FindRandomAndRemoveOnTheRealWindow) {
    // The lowercase search "fire" should match Beta ("Fire") and Gamma ("Fire and ice"), two of
    // the four themes.
    for (const auto& [name, description] :
         {std::pair{"Alpha", "Ice"}, {"Beta", "Fire"}, {"Delta", "Sand"}, {"Gamma", "Fire and ice"}}) {
        ASSERT_TRUE(testing::writeTheme(name, description));
    }
    // A shell script under the game's name appends its first argument to games and exits 1, so the
    // theme that Random launched can be read back.
    std::ofstream("Kludro.exe") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> games\nexit 1\n";
    // Gives the owner read, write and execute rights, so the script can be run.
    fs::permissions("Kludro.exe", fs::perms::owner_all);

    run([&](qt::QtDialog& d) {
        auto* list = qobject_cast<QListWidget*>(d.control(IDC_THEME_LIST));
        auto* find = qobject_cast<QLineEdit*>(d.control(IDC_FIND));
        // Ctrl+F from the list should move focus to the find box.
        QTest::keyClick(list, Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(d.focusedId(), IDC_FIND);
        QTest::keyClicks(find, "fire");
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(d.text(IDC_THEME_COUNT), "2 of 4 themes");

        QTest::mouseClick(qobject_cast<QPushButton*>(d.control(IDC_RANDOM)), Qt::LeftButton);
        std::ifstream games("games");
        std::string started;
        std::getline(games, started);
        // The script received the folder of the theme Random picked; the filter leaves Beta at
        // position 0 and Gamma at 1.
        EXPECT_EQ(started, folder.path() + "/Themes/Gamma") << "the first of two draws position 1";

        // Row 0 of the filtered list is Beta.
        clickRow(d, 0);
        // Registered before the Remove click, which waits for the confirmation box, and answered
        // Yes.
        whenModalShown([](QWidget* box) {
            auto* question = qobject_cast<QMessageBox*>(box);
            ASSERT_NE(question, nullptr);
            EXPECT_EQ(question->text().toStdString(), "Move the theme \"Beta\" to the trash?\n\nIt can be restored from there.");
            question->button(QMessageBox::Yes)->click();
        });
        QTest::mouseClick(qobject_cast<QPushButton*>(d.control(IDC_REMOVE)), Qt::LeftButton);
        // With Beta removed, the filter keeps only Gamma and the total falls from 4 to 3.
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), "Gamma");
        EXPECT_EQ(d.text(IDC_THEME_COUNT), "1 of 3 themes");

        // Esc in the find box clears the search and leaves the dialog open.
        QTest::keyClick(find, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(list->count(), 3);
        EXPECT_EQ(d.text(IDC_FIND), "");
    });
    // Checked after the run: Beta's folder has left Themes, and the trash holds it with an info
    // record.
    EXPECT_FALSE(fs::exists("Themes/Beta"));
    EXPECT_EQ(trash.names(), (std::vector<std::string>{"Beta"}));
    EXPECT_TRUE(trash.info("Beta").has_value());
}

}  // namespace
}  // namespace vnk::quorvel
