/*
 * Checks the Qt message boxes behind QtBackend::messageBox and gui::showErrorFormat. Each test
 * sets a hook with whenModalShown before the blocking call. The hook reads the box as the user
 * sees it and presses a button, and the test then compares what was seen with the returned answer.
 * Covered are caption, plain text, icon, button order and default, the Escape and close rules for
 * questions, and parenting to the owner's top widget.
 */
#include "platform/gui/error_box.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_window.h"
#include "tests/support/qt/qt_test_app.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace vnk::qt {
namespace {

// This is a snapshot taken inside the hook, while the box still exists during the modal call.
struct Seen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
    QString defaultButton;
};

// Shows the request, reads the box as a user sees it, then presses `press`.
gui::Answer showAndPress(QtBackend& backend, const gui::MessageBoxRequest& request, QMessageBox::StandardButton press,
                         Seen& seen) {
    qt::testing::whenModalShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        // Ampersand mnemonic markers are stripped, so "&Yes" compares as "Yes".
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text().remove('&');
        // With no default button, defaultButton stays empty and the comparison with the first
        // button fails.
        if (box->defaultButton()) seen.defaultButton = box->defaultButton()->text().remove('&');
        // Clicking ends the modal call, and the pressed button decides the answer messageBox
        // returns.
        box->button(press)->click();
    });
    return backend.messageBox(request);
}

TEST(QtMessageBox, ShowsCaptionTextIconAndButtonsWithTheFirstAsDefault) {
    QtBackend backend;
    struct Case {
        gui::MessageBoxRequest request;
        QMessageBox::StandardButton press;
        QMessageBox::Icon icon;
        QStringList buttons;
        gui::Answer answer;
    };
    const Case cases[] = {
        {{"Cannot read <font.raw> & co.", "Error", gui::Icon::Error, gui::Buttons::Ok, nullptr},
         QMessageBox::Ok,
         QMessageBox::Critical,
         {"OK"},
         gui::Answer::Ok},
        {{"Save changes?", "Mendrit", gui::Icon::None, gui::Buttons::YesNo, nullptr},
         QMessageBox::No,
         QMessageBox::NoIcon,
         {"Yes", "No"},
         gui::Answer::No},
        {{"Overwrite?", "Quorvel", gui::Icon::Warning, gui::Buttons::YesNo, nullptr},
         QMessageBox::Yes,
         QMessageBox::Warning,
         {"Yes", "No"},
         gui::Answer::Yes},
    };
    for (const Case& c : cases) {
        Seen seen;
        EXPECT_EQ(showAndPress(backend, c.request, c.press, seen), c.answer) << c.request.text;
        EXPECT_EQ(seen.title.toStdString(), c.request.caption);
        EXPECT_EQ(seen.text.toStdString(), c.request.text) << "plain text, never markup";
        EXPECT_EQ(seen.icon, c.icon);
        EXPECT_EQ(seen.buttons, c.buttons);
        // The first button is the default: OK for an OK box, Yes for a question.
        EXPECT_EQ(seen.defaultButton, c.buttons.first());
    }
}

TEST(QtMessageBox, QuestionIgnoresEscapeAndCloseBoxButOkTakesThem) {
    QtBackend backend;
    qt::testing::whenModalShown([](QWidget* box) {
        // Escape and the close box both leave a Yes/No box open. Return then presses the default,
        // so the answer is Yes.
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        EXPECT_TRUE(box->isVisible()) << "a question is answered by Yes or No only";
        QTest::keyClick(box, Qt::Key_Return);  // the default: Yes
    });
    EXPECT_EQ(backend.messageBox({"Really?", "Q", gui::Icon::None, gui::Buttons::YesNo, nullptr}), gui::Answer::Yes);

    qt::testing::whenModalShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    // An OK-only box accepts Escape and reports Ok.
    EXPECT_EQ(backend.messageBox({"Done.", "Q", gui::Icon::None, gui::Buttons::Ok, nullptr}), gui::Answer::Ok);
}

TEST(QtMessageBox, BelongsToItsOwnersWindowOrToNone) {
    QtBackend backend;
    gui::MainWindowProc proc;
    gui::MainWindowDesc desc;
    desc.title = "Owner";
    desc.clientWidth = 100;
    desc.clientHeight = 80;
    auto owner = backend.createMainWindow(desc, proc);
    owner->show();
    QWidget* ownerWidget = nullptr;
    // A non-null sentinel that is never dereferenced: if the hook never ran, the later nullptr
    // check fails.
    QWidget* noneWidget = reinterpret_cast<QWidget*>(1);
    qt::testing::whenModalShown([&](QWidget* box) {
        ownerWidget = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Return);
    });
    backend.messageBox({"Owned", "Q", gui::Icon::None, gui::Buttons::Ok, owner.get()});
    qt::testing::whenModalShown([&](QWidget* box) {
        noneWidget = box->parentWidget();
        QTest::keyClick(box, Qt::Key_Return);
    });
    backend.messageBox({"Alone", "Q", gui::Icon::None, gui::Buttons::Ok, nullptr});
    EXPECT_EQ(ownerWidget, dynamic_cast<QtWindow&>(*owner).topWidget());
    EXPECT_EQ(noneWidget, nullptr);
}

TEST(QtMessageBox, ErrorBoxGoesThroughTheBackend) {
    QtBackend backend;
    Seen seen;
    qt::testing::whenModalShown([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        seen.title = box->windowTitle();
        seen.icon = box->icon();
        seen.text = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    // %s is filled in before display, and the box gets the caption "Error" and the critical icon.
    EXPECT_EQ(gui::showErrorFormat("Cannot open %s", "themes/a/a.the"), gui::Answer::Ok);
    EXPECT_EQ(seen.title, "Error");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(seen.text, "Cannot open themes/a/a.the");
}

}  // namespace
}  // namespace vnk::qt
