/*
 * Checks that the launcher installs a theme package, whether it is dropped on the window or given
 * on the command line, and then lists and selects it. SetUp writes an empty Alpha theme into
 * Themes and, beside it, a Frost package holding an encoded theme record and a 2100-byte blocks
 * file. The run method sets the packages to install and starts the dialog modally. Once the dialog
 * is shown, a script acts on it; run then copies the list's texts, the selected row and the
 * description into fields and clicks Quit. Each test checks those fields after DoModal returns.
 */
#include "apps/quorvel/launcher_dlg.h"
#include "apps/quorvel/launcher_state.h"
#include "core/package/package_writer.h"
#include "core/theme/theme_file.h"
#include "platform/framework/win_app.h"
#include "platform/qt/qt_backend.h"
#include "tests/support/kit_checker.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_folder.h"
#include "tests/support/user_folders.h"

#include <QDropEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vnk::quorvel {
namespace {

using qt::testing::whenModalShown;
namespace fs = std::filesystem;

class TestApp : public framework::CWinApp {
public:
    TestApp() { m_pszAppName = "Quorvel"; }
};

// The launcher on the real Qt backend, offscreen, with one theme installed
// and a package of another beside it.
class LauncherInstallQtTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Alpha is already installed, so selection of row 1 shows that the new theme was chosen,
        // not simply the first row.
        folder.makeFolder("Themes/Alpha");
        ASSERT_TRUE(theme::writeThemeFile("Themes/Alpha/Alpha.the", theme::emptyRecord()));
        theme::ThemeFileRecord record = theme::emptyRecord();
        // The record names its own file, a description and a blocks file, and the package carries
        // that blocks.raw alongside it.
        theme::setFieldText(record.themeFile, "Frost.the");
        theme::setFieldText(record.description, "Cold and clear");
        theme::setFieldText(record.blocks, "blocks.raw");
        const theme::ThemeFileBytes bytes = theme::encodeRecord(record);
        folder.write("Frost.vnktheme",
                     package::packageBytes("Frost", {{"Frost.the", std::string(bytes.begin(), bytes.end())},
                                                     {"blocks.raw", std::string(2100, '@')}})
                         .value());
    }

    // The list's texts, its selection and the description box once the script ran.
    void run(const std::vector<std::string>& commandLine, const std::function<void(QWidget*)>& script) {
        CLauncherDlg dlg(vnk::testing::kitChecker(), nullptr, &state);
        // Set before DoModal, so the dialog has the command-line packages from the start.
        dlg.m_packagesToInstall = commandLine;
        app.m_pMainWnd = &dlg;
        whenModalShown([&](QWidget* top) {
            script(top);
            // Results are read inside the modal callback after the script has run, while the
            // widgets still exist.
            auto* list = top->findChild<QListWidget*>();
            ASSERT_NE(list, nullptr);
            for (int i = 0; i < list->count(); ++i) items.push_back(list->item(i)->text().toStdString());
            selected = list->currentRow();
            // Both plain and rich text edits are searched, and the last one found gives the
            // description.
            for (auto* edit : top->findChildren<QPlainTextEdit*>()) description = edit->toPlainText().toStdString();
            for (auto* edit : top->findChildren<QTextEdit*>()) description = edit->toPlainText().toStdString();
            for (auto* b : top->findChildren<QPushButton*>()) {
                // Clicking Quit ends the modal run; without it DoModal would not return.
                if (b->text() == "Quit") QTest::mouseClick(b, Qt::LeftButton);
            }
        });
        dlg.DoModal();
        app.m_pMainWnd = nullptr;
    }

    vnk::testing::TempFolder folder{"vnk launcher install"};
    vnk::testing::UserFolders home{folder.path() + "/home"};
    qt::QtBackend backend;
    TestApp app;
    LauncherState state;
    std::vector<std::string> items;
    // Stays -1 if the callback never reaches the list.
    int selected = -1;
    std::string description;
};

TEST_F(LauncherInstallQtTest, APackageDroppedOnTheWindowIsListedAndSelected) {
    run({}, [&](QWidget* top) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder.path() + "/Frost.vnktheme"))});
        // The drop point is the centre of the window.
        const QPoint at(top->width() / 2, top->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The drag-enter must be accepted, or the window would not receive the drop as a file.
        QApplication::sendEvent(top, &enter);
        EXPECT_TRUE(enter.isAccepted()) << "the window takes files";
        QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(top, &drop);
        EXPECT_TRUE(drop.isAccepted());
    });
    EXPECT_EQ(items, (std::vector<std::string>{"Alpha", "Frost"}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(description, "Cold and clear");
    // The package was unpacked into a folder of its own under Themes.
    EXPECT_TRUE(fs::exists("Themes/Frost/Frost.the"));
}

TEST_F(LauncherInstallQtTest, APackageOnTheCommandLineIsListedAndSelected) {
    // The script does nothing, so any install must come from the command line alone.
    run({folder.path() + "/Frost.vnktheme"}, [](QWidget*) {});
    EXPECT_EQ(items, (std::vector<std::string>{"Alpha", "Frost"}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(description, "Cold and clear");
}

}  // namespace
}  // namespace vnk::quorvel
