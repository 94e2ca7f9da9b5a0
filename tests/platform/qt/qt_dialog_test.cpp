/*
 * Drives whole modal dialogs through the Qt backend and checks what their procedure hears.
 * ScriptedProc runs each test's script from a zero-delay timer once the modal loop has started,
 * logs every command as id and notification, and ends the dialog with 77 after the script. take()
 * hands over the log and clears it, so each check sees only what its own step caused. The
 * sampleTemplate tests cover typing, focus, lists, checks, the system menu, layout, resizing, keys
 * and commands from other threads; the rest cover timers, unit rounding and placement relative to
 * an owner.
 */
#include "base/list_order.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_dialog_units.h"
#include "platform/qt/qt_main_window.h"
#include "tests/support/qt/qt_test_app.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <thread>
#include <string>
#include <vector>

namespace vnk::qt {
namespace {

using qt::testing::waitActive;
using qt::testing::whenModalShown;
using qt::testing::whenPopupShown;

// Ids above 100 keep clear of kIdOk and kIdCancel, which the logs show as 1 and 2.
enum : int {
    kNumber = 101,
    kNotes = 102,
    kList = 103,
    kSmall = 104,
    kLarge = 105,
    kSound = 106,
    kOther = 107,
    kLink = 108
};

// The number edit is the first tab stop, which the first test expects to hold the focus at the
// start; Small and Sound each start a group, so the check box is not one of the radio buttons;
// only the link text asks to report clicks.
gui::DialogTemplate sampleTemplate() {
    gui::DialogTemplate t;
    t.name = "SAMPLE";
    t.caption = "Sample";
    t.width = 220;
    t.height = 120;
    t.controls = {
        {gui::ControlKind::Text, -1, "&Number:", 7, 9, 40, 8, gui::NoStyle, {}},
        {gui::ControlKind::Edit, kNumber, "", 50, 7, 60, 12, gui::DigitsOnly | gui::TabStop, {}},
        {gui::ControlKind::Text, -1, "N&otes:", 7, 24, 40, 8, gui::NoStyle, {}},
        {gui::ControlKind::Edit,
         kNotes,
         "",
         50,
         22,
         100,
         30,
         gui::MultiLine | gui::WantReturn | gui::VScroll | gui::TabStop,
         {}},
        {gui::ControlKind::ListBox,
         kList,
         "",
         7,
         58,
         80,
         50,
         gui::Sorted | gui::NotifyParent | gui::VScroll | gui::TabStop,
         {}},
        {gui::ControlKind::GroupBox, -1, "Size", 95, 56, 70, 40, gui::NoStyle, {}},
        {gui::ControlKind::RadioButton, kSmall, "&Small", 101, 66, 50, 10, gui::GroupStart | gui::TabStop, {}},
        {gui::ControlKind::RadioButton, kLarge, "&Large", 101, 78, 50, 10, gui::NoStyle, {}},
        {gui::ControlKind::CheckBox, kSound, "So&und", 95, 100, 60, 10, gui::GroupStart | gui::TabStop, {}},
        {gui::ControlKind::DefaultPushButton, gui::kIdOk, "OK", 163, 7, 50, 14, gui::TabStop, {}},
        {gui::ControlKind::PushButton, gui::kIdCancel, "Cancel", 163, 24, 50, 14, gui::TabStop, {}},
        {gui::ControlKind::PushButton, kOther, "&Other", 163, 41, 50, 14, gui::TabStop, {}},
        {gui::ControlKind::Text, kLink, "www.example.org", 7, 110, 80, 8, gui::NotifyParent, {}},
    };
    return t;
}

// List and edit focus notices share their words, so logs read the same for both; any other
// notification prints as its number, as 42 gives "107 42".
std::string name(int notification) {
    switch (notification) {
    case gui::ButtonClicked: return "clicked";
    case gui::ListSelChange: return "selchange";
    case gui::ListDoubleClick: return "dblclk";
    case gui::ListSetFocus: return "setfocus";
    case gui::ListKillFocus: return "killfocus";
    case gui::EditSetFocus: return "setfocus";
    case gui::EditKillFocus: return "killfocus";
    case gui::EditChange: return "change";
    }
    return std::to_string(notification);
}

// Records every command and runs the test's script inside the modal loop;
// the script ends the dialog itself, so a failing check never leaves it open.
class ScriptedProc : public gui::DialogProc {
public:
    using Script = std::function<void(QtDialog&)>;
    explicit ScriptedProc(Script script) : script_(std::move(script)) {}

    bool onInit(gui::Dialog& dialog) override {
        auto& qtDialog = dynamic_cast<QtDialog&>(dialog);
        // The zero-delay timer fires only once the dialog's loop runs, so the script works on a
        // shown dialog; waiting for it to be active first makes keys and clicks reach it.
        QTimer::singleShot(0, [this, &qtDialog] {
            if (!waitActive(qtDialog.window())) ADD_FAILURE() << "the dialog never became active";
            script_(qtDialog);
            // Ending here, after any failed EXPECT, makes runDialog return 77, which tests can
            // check to see the script ran to its end.
            qtDialog.end(77);
        });
        return true;
    }
    void onCommand(gui::Dialog&, int id, int notification) override {
        log.push_back(std::to_string(id) + " " + name(notification));
    }
    void onSysCommand(gui::Dialog& dialog, int id) override {
        log.push_back("sys " + std::to_string(id));
        // The base call keeps the default handling, which turns Close into command 2 as the
        // system-menu test expects.
        gui::DialogProc::onSysCommand(dialog, id);
    }
    // What came since the last take.
    std::vector<std::string> take() { return std::exchange(log, {}); }

    std::vector<std::string> log;

private:
    Script script_;
};

using Log = std::vector<std::string>;

// The log less focus changes, which window activation around pop-ups adds at its own pace.
Log withoutFocus(Log log) {
    std::erase_if(log,
                  [](const std::string& entry) { return entry.ends_with("setfocus") || entry.ends_with("killfocus"); });
    return log;
}

// A fresh backend for each run, and no owner window.
int run(const gui::DialogTemplate& t, ScriptedProc& proc) {
    QtBackend backend;
    return backend.runDialog(t, nullptr, proc);
}

TEST(QtDialog, KeysClicksTypingAndFocusReachTheProcedure) {
    ScriptedProc proc([&proc](QtDialog& d) {
        QWidget* number = d.control(kNumber);
        EXPECT_EQ(d.focusedId(), kNumber) << "the first tab stop has the focus";
        // Clears whatever the dialog's opening sent.
        proc.take();

        // Digits only: the letter is refused, each digit is one change.
        QTest::keyClicks(number, "12a3");
        EXPECT_EQ(d.text(kNumber), "123");
        EXPECT_EQ(d.number(kNumber), 123u);
        // One change for each digit; the refused letter sends none.
        EXPECT_EQ(proc.take(), (Log{"101 change", "101 change", "101 change"}));

        // Enter in a one-line edit presses the default button.
        QTest::keyClick(number, Qt::Key_Return);
        // Command 1 is kIdOk, the default button.
        EXPECT_EQ(proc.take(), (Log{"1 clicked"}));

        // Tab moves the focus; both edits hear of it.
        QTest::keyClick(number, Qt::Key_Tab);
        EXPECT_EQ(d.focusedId(), kNotes);
        EXPECT_EQ(proc.take(), (Log{"101 killfocus", "102 setfocus"}));

        // A multi-line edit that wants Enter takes it as a line break.
        QTest::keyClicks(d.control(kNotes), "a");
        QTest::keyClick(d.control(kNotes), Qt::Key_Return);
        QTest::keyClicks(d.control(kNotes), "b");
        // The edit returns line breaks as CR LF, though the widget itself holds a bare newline.
        EXPECT_EQ(d.text(kNotes), "a\r\nb");
        // The letter, the line break and the second letter are one change each.
        EXPECT_EQ(proc.take(), (Log{"102 change", "102 change", "102 change"}));

        // A click moves the focus to the button; Enter then presses that button.
        QTest::mouseClick(d.control(kOther), Qt::LeftButton);
        // The notes edit tells it lost the focus; the button sends no focus notice of its own.
        EXPECT_EQ(proc.take(), (Log{"102 killfocus", "107 clicked"}));
        QTest::keyClick(d.control(kOther), Qt::Key_Return);
        EXPECT_EQ(proc.take(), (Log{"107 clicked"}));

        // A static text reports a click only when it asks to.
        QTest::mouseClick(d.control(kLink), Qt::LeftButton);
        // Dialog units (8, 10) fall in the "&Number:" label at 7,9 sized 40x8, which does not ask
        // to report, so only the link's click is logged.
        QTest::mouseClick(d.window()->childAt(d.units().toPixelsX(8), d.units().toPixelsY(10)), Qt::LeftButton);
        EXPECT_EQ(proc.take(), (Log{"108 clicked"}));

        // Esc and the close box send command 2; the dialog stays until the procedure ends it.
        QTest::keyClick(d.control(kOther), Qt::Key_Escape);
        d.window()->close();
        EXPECT_EQ(proc.take(), (Log{"2 clicked", "2 clicked"}));
        // Both ways only send command 2; the dialog stays open because this procedure merely logs.
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(run(sampleTemplate(), proc), 77);
}

TEST(QtDialog, ListSortsWithoutCaseAndReportsOnlyTheUsersSelection) {
    ScriptedProc proc([&proc](QtDialog& d) {
        // Sorting ignores case: beta at 0, Alpha before it at 0, gamma after both at 2; ALPHA
        // equals Alpha and goes after it at 1, leaving Alpha, ALPHA, beta, gamma.
        EXPECT_EQ(d.listAdd(kList, "beta"), 0);
        EXPECT_EQ(d.listAdd(kList, "Alpha"), 0);
        EXPECT_EQ(d.listAdd(kList, "gamma"), 2);
        EXPECT_EQ(d.listAdd(kList, "ALPHA"), 1) << "equal entries keep their order of adding";
        EXPECT_EQ(d.listText(kList, 3), "gamma");
        EXPECT_EQ(d.listCount(kList), 4);

        d.listSelect(kList, 2);
        EXPECT_EQ(d.listSelection(kList), 2);
        // Index -1 clears the selection.
        d.listSelect(kList, -1);
        EXPECT_EQ(d.listSelection(kList), -1);
        proc.take();  // the program's own changes say nothing

        auto* list = static_cast<QListWidget*>(d.control(kList));
        const QRect row = list->visualItemRect(list->item(3));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_EQ(d.listSelection(kList), 3);
        // The click moves the focus from the number edit, the first tab stop, to the list before
        // the selection change is told.
        EXPECT_EQ(proc.take(), (Log{"101 killfocus", "103 setfocus", "103 selchange"}));

        // The row is already selected, so the double click sends only its own notice.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        EXPECT_EQ(proc.take(), (Log{"103 dblclk"}));

        QTest::keyClick(list, Qt::Key_Up);
        EXPECT_EQ(d.listSelection(kList), 2);
        EXPECT_EQ(proc.take(), (Log{"103 selchange"}));

        // Enter in a list presses the default button.
        QTest::keyClick(list, Qt::Key_Return);
        EXPECT_EQ(proc.take(), (Log{"1 clicked"}));
    });
    run(sampleTemplate(), proc);
}

// When a click's selection change is told, the list already says which row
// is selected (the procedure reads it then, as the launcher does).
TEST(QtDialog, AClickedRowIsSelectedWhenTheChangeIsTold) {
    struct SelectionProc : ScriptedProc {
        using ScriptedProc::ScriptedProc;
        void onCommand(gui::Dialog& dialog, int id, int notification) override {
            if (id == kList && notification == gui::ListSelChange) seen.push_back(dialog.listSelection(kList));
        }
        std::vector<int> seen;
    };
    SelectionProc* self = nullptr;
    SelectionProc proc([&self](QtDialog& d) {
        for (const char* name : {"a", "b", "c"}) d.listAdd(kList, name);
        // Selection by the program is not reported, so seen holds only the user's changes: clicks
        // on rows 2 and 1, then Down from 1 back to 2.
        d.listSelect(kList, 0);
        auto* list = static_cast<QListWidget*>(d.control(kList));
        for (const int row : {2, 1}) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        }
        QTest::keyClick(list, Qt::Key_Down);
        // The script reaches seen through self, set before run, so it points at proc by the time
        // the script runs.
        EXPECT_EQ(self->seen, (std::vector<int>{2, 1, 2}));
    });
    self = &proc;
    run(sampleTemplate(), proc);
}

TEST(QtDialog, ListTakesManyInOnePassAsItTakesThemOneByOne) {
    const std::vector<std::string> before = {"beta", "Delta"};
    // Case-only duplicates of entries old and new, and an empty string, test ties and the lowest
    // place.
    const std::vector<std::string> added = {"gamma", "Alpha", "BETA", "alpha", "delta", "", "Zeta"};
    ScriptedProc proc([&](QtDialog& d) {
        proc.take();  // whatever the opening said
        for (const std::string& name : before) d.listAdd(kList, name);
        // Index 1 is Delta, whose selection must follow its entry as others come in before it.
        d.listSelect(kList, 1);
        const std::vector<int> positions = d.listAddMany(kList, added);
        // The same list built one entry at a time, each earlier place moving with what comes in before it.
        std::vector<std::string> expected = before;
        std::vector<int> expectedPositions;
        for (const std::string& name : added) {
            // Each new entry at place at pushes every recorded place at or after it one further,
            // so expectedPositions ends as the final index of each added entry; after gamma lands
            // at 2, Alpha lands at 0 and moves gamma's recorded place to 3.
            const int at = base::sortedInsertPosition(expected, name);
            for (int& earlier : expectedPositions) earlier += earlier >= at ? 1 : 0;
            expected.insert(expected.begin() + at, name);
            expectedPositions.push_back(at);
        }
        EXPECT_EQ(positions, expectedPositions);
        ASSERT_EQ(d.listCount(kList), static_cast<int>(expected.size()));
        for (int i = 0; i < d.listCount(kList); ++i) EXPECT_EQ(d.listText(kList, i), expected[i]) << i;
        EXPECT_EQ(d.listText(kList, d.listSelection(kList)), "Delta") << "the selection moves with its entry";
        EXPECT_EQ(proc.take(), (Log{})) << "the program's own changes say nothing";
    });
    run(sampleTemplate(), proc);
}

TEST(QtDialog, ProgramChangesToEditsAreChangesButNotToChecks) {
    ScriptedProc proc([&proc](QtDialog& d) {
        proc.take();
        d.setText(kNumber, "42");
        // Setting the same text again still reports a change.
        d.setText(kNumber, "42");
        d.setText(kNotes, "one\r\ntwo");
        EXPECT_EQ(proc.take(), (Log{"101 change", "101 change", "102 change"}));
        // The widget holds a bare newline; text() gives it back as CR LF.
        EXPECT_EQ(static_cast<QPlainTextEdit*>(d.control(kNotes))->toPlainText(), "one\ntwo");
        EXPECT_EQ(d.text(kNotes), "one\r\ntwo");

        // A program may set letters into a digits-only box; only typing is refused.
        d.setText(kNumber, "x7");
        EXPECT_EQ(d.text(kNumber), "x7");
        proc.take();

        // Radio buttons of one group exclude each other; the program may clear them all.
        d.setChecked(kSmall, true);
        // Checking Large unchecks Small, its group partner.
        d.setChecked(kLarge, true);
        EXPECT_FALSE(d.isChecked(kSmall));
        // Clearing the checked button leaves the group with none checked, which a click could not
        // do.
        d.setChecked(kLarge, false);
        EXPECT_FALSE(d.isChecked(kLarge));
        // Sound starts its own group, so it is untouched by the radio buttons.
        d.setChecked(kSound, true);
        EXPECT_TRUE(d.isChecked(kSound));
        EXPECT_TRUE(proc.take().empty());

        // A user's click checks and is reported.
        QTest::mouseClick(d.control(kLarge), Qt::LeftButton);
        EXPECT_TRUE(d.isChecked(kLarge));
        QTest::mouseClick(d.control(kSound), Qt::LeftButton);
        // A click on a checked box unchecks it.
        EXPECT_FALSE(d.isChecked(kSound));
        const Log log = proc.take();
        // Searched for, not compared whole, since the clicks also move the focus and add focus
        // notices.
        EXPECT_NE(std::find(log.begin(), log.end(), "105 clicked"), log.end());
        EXPECT_NE(std::find(log.begin(), log.end(), "106 clicked"), log.end());

        // A disabled default button makes Enter do nothing.
        d.enable(gui::kIdOk, false);
        EXPECT_FALSE(d.isEnabled(gui::kIdOk));
        // Focus on a one-line edit, where Enter would otherwise press the default button.
        d.setFocus(kNumber);
        proc.take();
        QTest::keyClick(d.control(kNumber), Qt::Key_Return);
        EXPECT_TRUE(proc.take().empty());
    });
    run(sampleTemplate(), proc);
}

TEST(QtDialog, HidesAndShowsWhileRunningAndOffersItsSystemMenu) {
    ScriptedProc proc([&proc](QtDialog& d) {
        d.appendSystemMenuItem("", 0);
        d.appendSystemMenuItem("&About Sample...", 0x10);
        d.setVisible(false);
        EXPECT_FALSE(d.isVisible());
        // The native window is hidden too, not just the widget's flag.
        EXPECT_FALSE(d.window()->windowHandle() && d.window()->windowHandle()->isVisible()) << "off the screen too";
        d.setVisible(true);
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.window())) << "back on the screen";
        proc.take();

        // Shift+F10 opens the menu: Close, a separator, then the program's items.
        whenPopupShown([](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_NE(menu, nullptr);
            const QList<QAction*> actions = menu->actions();
            ASSERT_EQ(actions.size(), 3);
            EXPECT_EQ(actions[0]->text(), "Close");
            EXPECT_TRUE(actions[1]->isSeparator());
            EXPECT_EQ(actions[2]->text(), "&About Sample...");
            menu->setActiveAction(actions[2]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        QTest::keyClick(d.window(), Qt::Key_F10, Qt::ShiftModifier);
        // The program's item 0x10 arrives as system command 16.
        EXPECT_EQ(withoutFocus(proc.take()), (Log{"sys 16"}));

        // Its Close goes the system way and lands on command 2.
        whenPopupShown([](QWidget* popup) {
            auto* menu = qobject_cast<QMenu*>(popup);
            ASSERT_NE(menu, nullptr);
            menu->setActiveAction(menu->actions()[0]);
            QTest::keyClick(menu, Qt::Key_Return);
        });
        // The menu took the activation; the next key needs the dialog active again.
        EXPECT_TRUE(waitActive(d.window()));
        // Alt+Space is a second way to open the same menu.
        QTest::keyClick(d.window(), Qt::Key_Space, Qt::AltModifier);
        // Close first arrives as a system command; the base handling in ScriptedProc then turns it
        // into command 2.
        EXPECT_EQ(withoutFocus(proc.take()), (Log{"sys 61536", "2 clicked"}));
    });
    EXPECT_EQ(run(sampleTemplate(), proc), 77);
}

TEST(QtDialog, ControlsSitWhereTheirDialogUnitsSay) {
    ScriptedProc proc([](QtDialog& d) {
        const DialogUnits u = d.units();
        EXPECT_GE(u.baseX, 5);
        EXPECT_GE(u.baseY, 11);
        // The dialog's client size is the template's 220x120 units turned into pixels.
        EXPECT_EQ(d.window()->size(), QSize(u.toPixelsX(220), u.toPixelsY(120)));
        EXPECT_EQ(d.control(kOther)->geometry(), u.toPixels(163, 41, 50, 14));
        EXPECT_EQ(d.control(kNotes)->geometry(), u.toPixels(50, 22, 100, 30));

        auto* ok = static_cast<QPushButton*>(d.control(gui::kIdOk));
        EXPECT_TRUE(ok->isDefault());
        EXPECT_FALSE(static_cast<QPushButton*>(d.control(gui::kIdCancel))->isDefault());

        // The group box holds the radio buttons it frames, where the template puts them, in front of it.
        QWidget* small = d.control(kSmall);
        // Compared in the dialog's coordinates, because the radio button sits inside the group box
        // and its own geometry counts from the box.
        EXPECT_EQ(QRect(small->mapTo(d.window(), QPoint(0, 0)), small->size()), u.toPixels(101, 66, 50, 10));
        // childAt at the button's centre finds the button, not the box, so it lies in front.
        EXPECT_EQ(d.window()->childAt(small->mapTo(d.window(), small->rect().center())), small);

        // Texts fit their controls in the dialog font.
        for (int id : {int(kSmall), int(kLarge), int(kSound), int(kOther), gui::kIdCancel}) {
            auto* button = static_cast<QAbstractButton*>(d.control(id));
            // Ampersands are removed, as they mark mnemonics and take no width; 16 pixels stay
            // free for the indicator and margins.
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text().remove('&')), button->width() - 16)
                << button->text().toStdString();
        }
    });
    run(sampleTemplate(), proc);
}

// Timers tick on the dialog's thread while it runs; a killed one stops, even from its own tick.
class TickingProc : public gui::DialogProc {
public:
    bool onInit(gui::Dialog& dialog) override {
        // Both timers tick every 5 ms.
        dialog.setTimer(1, 5);
        dialog.setTimer(2, 5);
        return true;
    }
    void onTimer(gui::Dialog& dialog, int id) override {
        ticks.push_back(id);
        // Timer 2 is killed in its first tick, so it ticks only once.
        if (id == 2) dialog.killTimer(2);
        // The fourth tick ends the dialog, and no tick may come after: one from timer 2 and three
        // from timer 1.
        if (ticks.size() >= 4) dialog.end(9);
    }
    std::vector<int> ticks;
};

TEST(QtDialog, TimersTickUntilKilledOrTheDialogEnds) {
    QtBackend backend;
    TickingProc proc;
    EXPECT_EQ(backend.runDialog(sampleTemplate(), nullptr, proc), 9);
    EXPECT_EQ(std::count(proc.ticks.begin(), proc.ticks.end(), 2), 1);
    EXPECT_EQ(std::count(proc.ticks.begin(), proc.ticks.end(), 1), 3);
}

// A resizable dialog keeps its template's size as the least; each control
// follows its rule, and the procedure hears of every new size.
TEST(QtDialog, AResizableDialogsControlsFollowTheirRules) {
    gui::DialogTemplate t = sampleTemplate();
    t.resizable = true;
    const struct Rule {
        int id;
        unsigned rule;
        int dx, dy, dw, dh;  // how the control moves and grows with the dialog's growth
    } rules[] = {
        {kList, gui::GrowWidth | gui::GrowHeight, 0, 0, 1, 1},
        {kNotes, gui::GrowWidth, 0, 0, 1, 0},
        {gui::kIdOk, gui::FollowRight, 1, 0, 0, 0},
        {kLink, gui::FollowBottom | gui::GrowWidth, 0, 1, 1, 0},
        {kNumber, gui::Fixed, 0, 0, 0, 0},
    };
    for (gui::ControlTemplate& c : t.controls) {
        for (const Rule& r : rules) {
            // Only the listed controls get a rule; the rest keep the template's default.
            if (c.id == r.id) c.resize = r.rule;
        }
    }
    std::vector<QSize> sizes;
    QSize least;
    struct SizeProc : ScriptedProc {
        using ScriptedProc::ScriptedProc;
        void onSize(gui::Dialog&, int w, int h) override { sizes->push_back(QSize(w, h)); }
        // Set after construction, before run, since the script and this procedure both need it.
        std::vector<QSize>* sizes = nullptr;
    } proc([&](QtDialog& d) {
        // The starting size is the template's, which is also the least.
        least = d.window()->size();
        std::vector<QRect> before;
        for (const Rule& r : rules) before.push_back(d.control(r.id)->geometry());
        d.resize(least.width() + 100, least.height() + 60);
        // A zero wait lets the pending resize and layout events run before geometries are read.
        QTest::qWait(0);
        EXPECT_EQ(d.width(), least.width() + 100);
        for (std::size_t i = 0; i < std::size(rules); ++i) {
            const Rule& r = rules[i];
            // adjusted moves each edge on its own: the OK button, dx 1, moves both edges 100 to
            // the right and keeps its width; the list's right and bottom edges move by 100 and 60.
            const QRect expected = before[i].adjusted(r.dx * 100, r.dy * 60, (r.dx + r.dw) * 100, (r.dy + r.dh) * 60);
            EXPECT_EQ(d.control(r.id)->geometry(), expected) << r.id;
        }
        d.resize(10, 10);
        // A size below the least is held at the least, and the list shrinks back to where it
        // began.
        EXPECT_EQ(d.window()->size(), least);
        EXPECT_EQ(d.control(kList)->geometry(), before[0]);
    });
    proc.sizes = &sizes;
    run(t, proc);
    ASSERT_GE(sizes.size(), 2u);
    // The last two sizes heard are the grown one, then the least again.
    EXPECT_EQ(sizes[sizes.size() - 2], least + QSize(100, 60));
    EXPECT_EQ(sizes.back(), least);
}

// Keys of the template act as mnemonics; a box that asks for it is emptied by
// Esc before Esc cancels; a command sent from another thread arrives on the
// dialog's own.
TEST(QtDialog, KeysEscapeInASearchBoxAndCommandsFromOtherThreads) {
    gui::DialogTemplate t = sampleTemplate();
    // The number edit becomes a search box that Esc empties first.
    t.controls[1].style = gui::EscapeClears | gui::TabStop;
    // Ctrl+F moves the focus to the number edit from anywhere; Delete clicks Other, but only while
    // the list has the focus.
    t.keys = {{"Ctrl+F", kNumber, -1}, {"Delete", kOther, kList}};
    ScriptedProc proc([&proc](QtDialog& d) {
        d.setFocus(kNotes);
        proc.take();
        QTest::keyClick(d.control(kNotes), Qt::Key_F, Qt::ControlModifier);
        EXPECT_EQ(d.focusedId(), kNumber);
        QTest::keyClicks(d.control(kNumber), "12");
        QTest::keyClick(d.control(kNumber), Qt::Key_Escape);
        EXPECT_EQ(d.text(kNumber), "");
        // Two digits and the clearing each make a change.
        EXPECT_EQ(withoutFocus(proc.take()), (Log{"101 change", "101 change", "101 change"}));
        // Esc in the now empty box cancels the dialog.
        QTest::keyClick(d.control(kNumber), Qt::Key_Escape);
        EXPECT_EQ(withoutFocus(proc.take()), (Log{"2 clicked"}));

        QTest::keyClick(d.control(kNumber), Qt::Key_Delete);  // only in the list
        d.setFocus(kList);
        QTest::keyClick(d.control(kList), Qt::Key_Delete);
        EXPECT_EQ(withoutFocus(proc.take()), (Log{"107 clicked"}));

        std::shared_ptr<gui::CommandPost> post = d.commandPost();
        std::thread worker([post] { post->send(kOther, 42); });
        // The worker has finished by now, but nothing may be logged until the dialog's thread
        // handles its events.
        worker.join();
        EXPECT_TRUE(proc.take().empty()) << "not before the dialog's thread takes its events";
        // Waits up to about five seconds for the command to arrive.
        for (int i = 0; i < 500 && proc.log.empty(); ++i) QTest::qWait(10);
        // The sent number comes through as the notification.
        EXPECT_EQ(proc.take(), (Log{"107 42"}));
    });
    run(t, proc);
}

TEST(QtDialogUnits, ConvertWithClassicRounding) {
    struct Case {
        int du, base, divisor, pixels;
    };
    for (const Case& c : {Case{0, 6, 4, 0}, Case{4, 6, 4, 6}, Case{1, 6, 4, 2}, Case{3, 7, 4, 5}, Case{8, 13, 8, 13},
                          Case{14, 13, 8, 23}, Case{-4, 6, 4, -6}, Case{220, 7, 4, 385}}) {
        // Halves and above round away from zero: 1 * 6 / 4 = 1.5 gives 2, 14 * 13 / 8 = 22.75
        // gives 23, 3 * 7 / 4 = 5.25 gives 5, and -4 * 6 / 4 gives -6.
        EXPECT_EQ(mulDiv(c.du, c.base, c.divisor), c.pixels) << c.du << " * " << c.base << " / " << c.divisor;
    }
    DialogUnits u;
    u.baseX = 7;
    u.baseY = 14;
    EXPECT_EQ(u.toPixels(1, 1, 3, 3), QRect(2, 2, 5, 5)) << "edges round on their own";
}

}  // namespace
}  // namespace vnk::qt

namespace vnk::qt {
namespace {

class NoProc : public gui::MainWindowProc {};

TEST(QtDialogPlacement, FromOwnerCountsDialogUnitsFromTheClientOrigin) {
    QtBackend backend;
    NoProc windowProc;
    gui::MainWindowDesc desc;
    desc.title = "Owner";
    desc.clientWidth = 320;
    desc.clientHeight = 240;
    // The menu bar puts the client area below the window's top, so counting from the wrong origin
    // would show.
    desc.menu.bar = {gui::MenuItem::popup("&File", {gui::MenuItem::command("E&xit", 1)})};
    auto owner = backend.createMainWindow(desc, windowProc);
    owner->show();
    // The Qt window behind the gui interface gives the client widget.
    QWidget* client = dynamic_cast<QtWindow&>(*owner).clientWidget();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(client->window()));

    gui::DialogTemplate t = sampleTemplate();
    t.placement = gui::Placement::FromOwner;
    t.x = 20;
    t.y = 10;
    QPoint at, expected;
    QWidget* parent = nullptr;
    ScriptedProc proc([&](QtDialog& d) {
        at = d.window()->pos();
        parent = d.window()->parentWidget();
        // Worked out while the dialog runs, since its units are known only then.
        expected = client->mapToGlobal(QPoint(d.units().toPixelsX(20), d.units().toPixelsY(10)));
    });
    backend.runDialog(t, owner.get(), proc);
    EXPECT_EQ(at, expected);
    // The owner's top-level window, not its client widget, is the dialog's parent.
    EXPECT_EQ(parent, client->window()) << "the dialog belongs to its owner";
}

}  // namespace
}  // namespace vnk::qt
