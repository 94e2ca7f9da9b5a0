#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/options_dlg.h"
#include "core/settings/config_file.h"
#include "platform/gui/backend.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_folder.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace vnk::quorvel {
namespace {

using qt::QtDialog;

// Runs the test's script inside the modal loop, then ends the dialog.
class ScriptedProc : public gui::DialogProc {
public:
    explicit ScriptedProc(std::function<void(QtDialog&)> script) : script_(std::move(script)) {}
    bool onInit(gui::Dialog& dialog) override {
        auto& qtDialog = dynamic_cast<QtDialog&>(dialog);
        QTimer::singleShot(0, [this, &qtDialog] {
            if (!qt::testing::waitActive(qtDialog.window())) ADD_FAILURE() << "never active";
            script_(qtDialog);
            qtDialog.end(0);
        });
        return true;
    }

private:
    std::function<void(QtDialog&)> script_;
};

void run(const gui::DialogTemplate& t, ScriptedProc& proc) {
    qt::QtBackend backend;
    backend.runDialog(t, nullptr, proc);
}

// Tab runs through the main dialog's controls in template order, the
// read-only description box among them, and back round.
TEST(LauncherQtDialog, TabStopsAtEveryControlOfTheTemplateInOrder) {
    ScriptedProc proc([](QtDialog& d) {
        std::vector<int> order{d.focusedId()};
        for (int i = 0; i < 9; ++i) {
            QTest::keyClick(d.window()->focusWidget(), Qt::Key_Tab);
            order.push_back(d.focusedId());
        }
        EXPECT_EQ(order, (std::vector<int>{IDC_THEME_LIST, IDC_PLAY, IDC_RANDOM, IDC_OPTIONS, IDC_QUIT, IDC_DESCRIPTION,
                                           IDC_HOMEPAGE, IDC_FIND, IDC_REMOVE, IDC_THEME_LIST}));
        // Shift+Tab goes back the same way.
        QTest::keyClick(d.window()->focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(d.focusedId(), IDC_REMOVE);
        QTest::keyClick(d.window()->focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(d.focusedId(), IDC_FIND);
    });
    run(launcherDialogTemplate(), proc);
}

// An edit the template leaves out of the Tab order is passed by, but a click still focuses it.
TEST(LauncherQtDialog, AnEditWithoutATabStopIsPassedBy) {
    gui::DialogTemplate t = launcherDialogTemplate();
    for (gui::ControlTemplate& c : t.controls) {
        if (c.id == IDC_DESCRIPTION) c.style &= ~gui::TabStop;
    }
    ScriptedProc proc([](QtDialog& d) {
        d.setFocus(IDC_QUIT);
        QTest::keyClick(d.window()->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(d.focusedId(), IDC_HOMEPAGE);
        QTest::mouseClick(d.control(IDC_DESCRIPTION), Qt::LeftButton);
        EXPECT_EQ(d.focusedId(), IDC_DESCRIPTION);
    });
    run(t, proc);
}

// The real boxes carry record text both ways unchanged, no-break space and
// the code page's unused bytes included.
TEST(LauncherQtDialog, RecordTextComesBackFromTheBoxByteForByte) {
    const std::string bytes = "It\x92s 5\x80, caf\xE9\r\nnbsp\xA0 unused\x81\x8D\x8F\x90\x9D";
    ScriptedProc proc([&](QtDialog& d) {
        d.setRecordText(IDC_DESCRIPTION, bytes);
        EXPECT_EQ(d.text(IDC_DESCRIPTION), "It’s 5€, café\r\nnbsp\u00A0 unused\u0081\u008D\u008F\u0090\u009D");
        EXPECT_EQ(d.recordText(IDC_DESCRIPTION), bytes);
    });
    run(launcherDialogTemplate(), proc);
}

// On the real desktop too, "Please enter an integer." comes at every failed
// attempt, and once for a click on OK, which first takes the focus from the box.
TEST(LauncherQtOptions, EveryFailedAttemptPromptsOnceEachAction) {
    vnk::testing::TempFolder folder;
    folder.write("VNK.cfg", "fullscreen false\nwin_width 800\nwin_height 480\n");
    qt::QtBackend backend;

    // Answers every prompt as soon as it is up.
    std::vector<std::string> prompts;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
            prompts.push_back(box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        }
    });
    answer.start(10);

    std::vector<std::size_t> counts;
    QTimer::singleShot(0, [&] {
        qt::testing::whenModalShown([&](QWidget* window) {
            QLineEdit* width = nullptr;
            for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
                if (!width || edit->x() < width->x()) width = edit;
            }
            QPushButton* ok = nullptr;
            QPushButton* cancel = nullptr;
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->text() == "OK") ok = button;
                if (button->text() == "Cancel") cancel = button;
            }
            if (!width || !ok || !cancel) {
                ADD_FAILURE() << "controls not found";
                return;
            }
            width->setFocus(Qt::MouseFocusReason);
            width->clear();
            QTest::keyClick(width, Qt::Key_Return);
            counts.push_back(prompts.size());
            EXPECT_EQ(window->focusWidget(), width);
            QTest::keyClick(width, Qt::Key_Return);
            counts.push_back(prompts.size());
            QTest::mouseClick(ok, Qt::LeftButton);
            counts.push_back(prompts.size());
            EXPECT_EQ(window->focusWidget(), width);
            QTest::keyClick(width, Qt::Key_Return);
            counts.push_back(prompts.size());
            EXPECT_EQ(window->focusWidget(), width);
            cancel->click();
        });
    });
    COptionsDlg dialog(nullptr, nullptr);
    dialog.DoModal();

    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 4}));
    for (const std::string& text : prompts) EXPECT_EQ(text, "Please enter an integer.");
}

}  // namespace
}  // namespace vnk::quorvel
