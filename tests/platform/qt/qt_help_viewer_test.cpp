/*
 * Checks the help viewer reached through QtBackend::showHelp. A written help page gets its title
 * and a contents tree built from its heading levels, and picking an entry scrolls to that heading.
 * A second request reuses the same window, and a missing file raises a message box with no viewer.
 * Pipes, folders and links standing at the file's path are refused by HelpViewer::load.
 */
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_help_viewer.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/strange_files.h"
#include "tests/support/temp_folder.h"

#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <string>

namespace vnk::qt {
namespace {

TEST(QtHelpViewer, ContentsFollowTheHeadingsAndLeadToThem) {
    const vnk::testing::TempFolder folder("vnk_qt_help");
    const std::string file = folder.path() + "/edithelp.hlp";
    std::string filler;
    // The 200 filler paragraphs make the page taller than the 300-pixel-high window, so scrolling
    // to the last heading moves the scroll bar off zero.
    for (int i = 0; i < 200; ++i) filler += "<p>line</p>";
    // The headings nest as h1 Editor, its h2 children Menus (holding h3 File menu) and Dialogs,
    // then h1 Themes. That gives two top-level items, and Editor gets two children.
    folder.write("edithelp.hlp", "<html><head><title>Editor help</title></head><body><h1>Editor</h1>" +
                                     std::string(40, 'x') + "<h2>Menus</h2><p>File</p><h3>File menu</h3>" +
                                     "<h2>Dialogs</h2>" + filler + "<h1>Themes</h1><p>last</p></body></html>");

    QtBackend backend;
    backend.showHelp(nullptr, file);
    HelpViewer* viewer = backend.helpViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->windowTitle(), "Editor help");

    QTreeWidget* contents = viewer->contents();
    ASSERT_EQ(contents->topLevelItemCount(), 2);
    QTreeWidgetItem* editor = contents->topLevelItem(0);
    EXPECT_EQ(editor->text(0), "Editor");
    ASSERT_EQ(editor->childCount(), 2);
    EXPECT_EQ(editor->child(0)->text(0), "Menus");
    EXPECT_EQ(editor->child(0)->child(0)->text(0), "File menu");
    EXPECT_EQ(editor->child(1)->text(0), "Dialogs");
    EXPECT_EQ(contents->topLevelItem(1)->text(0), "Themes");

    // Picking the last heading scrolls the page down to it.
    viewer->resize(600, 300);
    // Emitting itemClicked directly stands for the user's click without needing the tree laid out
    // on screen.
    emit contents->itemClicked(contents->topLevelItem(1), 0);
    EXPECT_GT(viewer->page()->verticalScrollBar()->value(), 0);
    // Besides scrolling, the page's cursor is moved into the heading's own text block.
    EXPECT_EQ(viewer->page()->textCursor().block().text(), "Themes");

    // Asking again shows the same window.
    backend.showHelp(nullptr, file);
    // Pointer identity shows that no second viewer was made.
    EXPECT_EQ(backend.helpViewer(), viewer);
}

TEST(QtHelpViewer, MissingFileSaysSo) {
    QtBackend backend;
    QString text, title;
    // The hook is set before showHelp because the message box is modal and blocks that call until
    // it is answered.
    qt::testing::whenModalShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    backend.showHelp(nullptr, "/nonexistent/EditFiles/edithelp.hlp");
    EXPECT_EQ(text, "Cannot find the help file /nonexistent/EditFiles/edithelp.hlp.");
    EXPECT_EQ(title, "Help");
    // A failed load leaves the backend with no viewer at all.
    EXPECT_EQ(backend.helpViewer(), nullptr);
}

TEST(QtHelpViewer, AnythingButAPlainFileIsNotLoadedAndNothingWaits) {
    const vnk::testing::TempFolder folder("vnk_qt_help");
    const std::string file = folder.path() + "/EditFiles/edithelp.hlp";
    for (vnk::testing::StrangeFile kind :
         {vnk::testing::StrangeFile::NamedPipe, vnk::testing::StrangeFile::Folder,
          vnk::testing::StrangeFile::LinkToDevice, vnk::testing::StrangeFile::LoopingLink}) {
        // Each kind is made at the same path, so every iteration loads the same name with a
        // different thing behind it.
        vnk::testing::makeStrangeFile(file, kind);
        const vnk::testing::Deadline deadline;
        HelpViewer viewer(nullptr);
        // Streaming the kind's name tells which special file was wrongly accepted.
        EXPECT_FALSE(viewer.load(file)) << vnk::testing::strangeFileName(kind);
    }
}

}  // namespace
}  // namespace vnk::qt
