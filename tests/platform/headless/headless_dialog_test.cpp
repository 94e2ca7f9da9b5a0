/*
 * Checks the headless dialog. gui::runDialog opens a template with a DialogProc, and the backend
 * hands the open dialog to the next queued script through a DialogDriver. The finished dialog is
 * kept as a RecordedDialog with its log of commands, the inputs it refused, the final texts and
 * the result. Tests go through the fixture's run, which queues the script, adds Esc when the
 * script leaves the dialog open, and returns the newest record. SampleProc's std::function hooks
 * let each test watch init, commands and sizes.
 */
#include "base/list_order.h"
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>

namespace vnk::headless {
namespace {

using headless::DialogDriver;
using headless::HeadlessBackend;
using headless::RecordedDialog;
using Log = std::vector<std::string>;

// The log writes ids as numbers: 100 is kName, 101 kNumber, 102 kNotes, 103 kList, 140 kApply and
// 150 kLabel.
enum : int {
    kName = 100,
    kNumber = 101,
    kNotes = 102,
    kList = 103,
    kSmall = 110,
    kMedium = 111,
    kLarge = 112,
    kSound = 120,
    kWindowed = 130,
    kFull = 131,
    kApply = 140,
    kLabel = 150
};

// Positions do not matter without a screen.
gui::ControlTemplate control(gui::ControlKind kind, int id, std::string text, unsigned style = gui::NoStyle) {
    // Other fields keep their defaults.
    gui::ControlTemplate c;
    c.kind = kind;
    c.id = id;
    c.text = std::move(text);
    c.style = style;
    return c;
}

// A dialog with one control of every kind that takes input: the sample the
// classic rules are shown on.
gui::DialogTemplate sampleTemplate() {
    gui::DialogTemplate t;
    t.name = "SAMPLE";
    t.caption = "Sample";
    t.width = 200;
    t.height = 150;
    // The size radios start a group at Small, which ends where Sound starts its own; Window and
    // Full screen form another, ended by OK. Only the edit boxes carry TabStop, yet the Tab test
    // shows that the list, the radio groups and the buttons are stops too. The label asks for
    // notifications, so a click on it is reported.
    t.controls = {
        control(gui::ControlKind::Text, -1, "&Name:"),
        control(gui::ControlKind::Edit, kName, "", gui::AutoHScroll | gui::TabStop),
        control(gui::ControlKind::Edit, kNumber, "", gui::DigitsOnly | gui::TabStop),
        control(gui::ControlKind::Edit, kNotes, "", gui::MultiLine | gui::WantReturn | gui::VScroll | gui::TabStop),
        control(gui::ControlKind::ListBox, kList, "", gui::Sorted | gui::NotifyParent),
        control(gui::ControlKind::GroupBox, -1, "Size"),
        control(gui::ControlKind::RadioButton, kSmall, "Small", gui::GroupStart),
        control(gui::ControlKind::RadioButton, kMedium, "Medium"),
        control(gui::ControlKind::RadioButton, kLarge, "Large"),
        control(gui::ControlKind::CheckBox, kSound, "Sound", gui::GroupStart),
        control(gui::ControlKind::RadioButton, kWindowed, "Window", gui::GroupStart),
        control(gui::ControlKind::RadioButton, kFull, "Full screen"),
        control(gui::ControlKind::Text, kLabel, "Click me", gui::NotifyParent),
        control(gui::ControlKind::DefaultPushButton, gui::kIdOk, "OK", gui::GroupStart),
        control(gui::ControlKind::PushButton, gui::kIdCancel, "Cancel"),
        control(gui::ControlKind::PushButton, kApply, "Apply"),
    };
    return t;
}

// Ends on OK and Cancel; the tests hook the rest.
class SampleProc : public gui::DialogProc {
public:
    // True lets the dialog focus its first enabled tab stop; false leaves nothing focused, which
    // reads back as -1.
    bool onInit(gui::Dialog& dialog) override {
        if (init) init(dialog);
        return focusFirst;
    }
    // The hook sees each command before OK or Cancel end the dialog, so with endOnButtons false a
    // test decides when the dialog ends.
    void onCommand(gui::Dialog& dialog, int id, int notification) override {
        if (command) command(dialog, id, notification);
        if ((id == gui::kIdOk || id == gui::kIdCancel) && notification == gui::ButtonClicked && endOnButtons)
            dialog.end(id);
    }

    void onSize(gui::Dialog&, int width, int height) override {
        if (size) size(width, height);
    }

    bool focusFirst = true;
    bool endOnButtons = true;
    std::function<void(gui::Dialog&)> init;
    std::function<void(gui::Dialog&, int, int)> command;
    std::function<void(int, int)> size;
};

class HeadlessDialog : public ::testing::Test {
protected:
    // Runs the sample with one script; gives the record.
    const RecordedDialog& run(const std::function<void(DialogDriver&)>& script,
                              gui::DialogTemplate t = sampleTemplate()) {
        // Copied into the queued script. If the script leaves the dialog open, Esc ends it, so
        // runDialog returns instead of failing as still open.
        backend.scriptDialog([script](DialogDriver& d) {
            script(d);
            if (!d.ended()) d.pressEscape();
        });
        result = gui::runDialog(t, nullptr, proc);
        return backend.dialogs().back();
    }
    // The log after the opening focus notification.
    static Log after(const Log& log, std::size_t skip) {
        // min keeps a skip past the end from overrunning; it then gives an empty log.
        return Log(log.begin() + std::min(skip, log.size()), log.end());
    }

    HeadlessBackend backend;
    SampleProc proc;
    int result = 0;
};

TEST_F(HeadlessDialog, InitFocusesTheFirstEnabledTabStopWithItsNotification) {
    std::vector<int> focused;
    // The script only reads the focus; run's Esc closes each run.
    const RecordedDialog& first = run([&](DialogDriver& d) { focused.push_back(d.dialog().focusedId()); });
    EXPECT_EQ(first.log.front(), "command 100 EditSetFocus") << "the static text before it takes no focus";

    // With kName disabled, the first focus falls to kNumber, and setText in init logs its change
    // before that focus.
    proc.init = [](gui::Dialog& d) {
        d.enable(kName, false);
        d.setText(kNumber, "12");  // a change by program reports itself
    };
    const RecordedDialog& second = run([&](DialogDriver& d) { focused.push_back(d.dialog().focusedId()); });
    // Nothing is skipped here; the last entry is the Esc's Cancel.
    EXPECT_EQ(after(second.log, 0),
              (Log{"command 101 EditChange", "command 101 EditSetFocus", "command 2 ButtonClicked"}));

    proc.init = nullptr;
    proc.focusFirst = false;
    // With focusFirst false, nothing is focused and the log holds only the closing Cancel.
    const RecordedDialog& third = run([&](DialogDriver& d) { focused.push_back(d.dialog().focusedId()); });
    EXPECT_EQ(third.log, (Log{"command 2 ButtonClicked"}));
    EXPECT_EQ(focused, (std::vector<int>{kName, kNumber, -1}));
}

// Tab runs in template order over the enabled tab stops, enters a radio group
// at its checked button and passes an edit box its template leaves out.
TEST_F(HeadlessDialog, TabFollowsTheTemplateAndPassesEditsWithoutATabStop) {
    gui::DialogTemplate t = sampleTemplate();
    for (gui::ControlTemplate& c : t.controls) {
        // Takes the number box out of the Tab order.
        if (c.id == kNumber) c.style &= ~gui::TabStop;
    }
    std::vector<int> order;
    run(
        [&](DialogDriver& d) {
            // Checking Medium makes it the button where Tab enters the size group.
            d.click(kMedium);
            d.dialog().enable(kSound, false);
            d.focus(kName);
            for (int i = 0; i < 8; ++i) {
                order.push_back(d.dialog().focusedId());
                d.pressTab();
            }
            // A click still focuses the box Tab passes by.
            d.click(kNumber);
            EXPECT_EQ(d.dialog().focusedId(), kNumber);
        },
        t);
    // Traced: Name, then Notes past Number, then List, then Medium for the size group. Windowed
    // comes next as the first button of a group with nothing checked, past the disabled Sound and
    // the label. Then come the three buttons.
    EXPECT_EQ(order, (std::vector<int>{kName, kNotes, kList, kMedium, kWindowed, gui::kIdOk, gui::kIdCancel, kApply}));
    // Full screen, unchecked in a group without a checked button, is no stop.
}

TEST_F(HeadlessDialog, EnterPressesTheDefaultButtonUnlessTheFocusTakesIt) {
    struct Case {
        const char* name;
        std::function<void(DialogDriver&)> before;
        Log expected;  // what Enter sends
        bool ends;
    };
    // The first focus is kName, so the first case is Enter in a text box; 1 in the log is OK's id.
    // A focused push button is pressed instead of the default. Notes wants Enter, so Enter types a
    // line break there. A disabled default sends nothing and is refused.
    const std::vector<Case> cases = {
        {"in a text box", [](DialogDriver&) {}, {"command 1 ButtonClicked"}, true},
        {"on a check box", [](DialogDriver& d) { d.focus(kSound); }, {"command 1 ButtonClicked"}, true},
        {"on a push button", [](DialogDriver& d) { d.focus(kApply); }, {"command 140 ButtonClicked"}, false},
        {"on Cancel", [](DialogDriver& d) { d.focus(gui::kIdCancel); }, {"command 2 ButtonClicked"}, true},
        {"in a box that wants Enter",
         [](DialogDriver& d) { d.type(kNotes, "line"); },
         {"command 102 EditChange"},
         false},
        {"with the default button disabled", [](DialogDriver& d) { d.dialog().enable(gui::kIdOk, false); }, {}, false},
        {"with the default moved to Apply",
         [](DialogDriver& d) { d.dialog().setDefaultButton(kApply); },
         {"command 140 ButtonClicked"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ended = false;
        std::size_t before = 0;
        const RecordedDialog& record = run([&](DialogDriver& d) {
            c.before(d);
            // The log length before Enter, so only Enter's entries are compared.
            before = backend.dialogs().back().log.size();
            d.pressEnter();
            ended = d.ended();
        });
        Log sent = after(record.log, before);
        // When Enter did not end the dialog, run's Esc added a Cancel at the end.
        if (!ended) sent.pop_back();  // the Esc that closed it
        EXPECT_EQ(sent, c.expected);
        EXPECT_EQ(ended, c.ends);
    }
    // Record 4 is the Notes case: the typed text plus Enter's line break, stored as CR LF. Record
    // 5 is the disabled-default case.
    EXPECT_EQ(backend.dialogs()[4].texts.at(kNotes), "line\r\n");
    EXPECT_EQ(backend.dialogs()[5].refused, (Log{"enter (button 1 disabled)"}));
}

// A label's new text renames the box it labels; a name the program gives stays.
TEST_F(HeadlessDialog, NamesFollowTheLabelsAndWhatTheProgramSays) {
    gui::DialogTemplate t = sampleTemplate();
    // Gives the static label an id so setText can reach it; kLabel + 1 clashes with no other id.
    t.controls[0].id = kLabel + 1;
    run(
        [](DialogDriver& d) {
            gui::Dialog& dialog = d.dialog();
            EXPECT_EQ(dialog.accessibleName(kName), "Name:");
            // kNumber follows an edit box, so it has no label.
            EXPECT_EQ(dialog.accessibleName(kNumber), "");
            EXPECT_EQ(dialog.accessibleName(kApply), "Apply");
            // The label's mnemonic ampersand is dropped from the name it gives.
            dialog.setText(kLabel + 1, "&Nickname:");
            EXPECT_EQ(dialog.accessibleName(kName), "Nickname:");
            dialog.setText(kApply, "&Apply now");
            EXPECT_EQ(dialog.accessibleName(kApply), "Apply now");
            dialog.setAccessibleName(kName, "Player name");
            dialog.setText(kLabel + 1, "Name:");
            // A name set by the program stays when the label changes again.
            EXPECT_EQ(dialog.accessibleName(kName), "Player name");
        },
        t);
}

TEST_F(HeadlessDialog, EnterWithoutADefaultButtonSendsOk) {
    gui::DialogTemplate t = sampleTemplate();
    for (gui::ControlTemplate& c : t.controls) {
        // Leaves the template without a default button.
        if (c.kind == gui::ControlKind::DefaultPushButton) c.kind = gui::ControlKind::PushButton;
    }
    run([](DialogDriver& d) { d.pressEnter(); }, t);
    EXPECT_EQ(result, gui::kIdOk);
}

TEST_F(HeadlessDialog, EscapeAndTheCloseBoxSendCancelAndTheProcedureDecides) {
    proc.endOnButtons = false;
    int cancels = 0;
    // Only the third Cancel ends the dialog, with 77, so Esc and the close box both leave it open.
    proc.command = [&](gui::Dialog& d, int id, int) {
        if (id == gui::kIdCancel && ++cancels == 3) d.end(77);
    };
    const RecordedDialog& record = run([](DialogDriver& d) {
        d.pressEscape();
        d.closeBox();
        EXPECT_FALSE(d.ended()) << "the procedure kept it open";
        d.sysCommand(gui::kSysCommandClose);  // Close picked from the system menu
    });
    // Close from the system menu is logged as a syscommand rather than a command, yet it reaches
    // the procedure as the third Cancel, as cancels shows.
    EXPECT_EQ(after(record.log, 1), (Log{"command 2 ButtonClicked", "command 2 ButtonClicked", "syscommand 61536"}));
    EXPECT_EQ(cancels, 3);
    EXPECT_EQ(result, 77);
    EXPECT_EQ(record.result, 77);

    gui::DialogTemplate bare = sampleTemplate();
    bare.systemMenu = false;
    // A dialog without a system menu has no close box; the driver refuses it with logic_error,
    // which run passes on.
    EXPECT_THROW(run([](DialogDriver& d) { d.closeBox(); }, bare), std::logic_error);
}

TEST_F(HeadlessDialog, TypingMovesTheFocusAndReportsOneChange) {
    // Typing moves the focus to the box first and gives one EditChange per call. Text that a
    // DigitsOnly box cannot take is refused whole.
    const RecordedDialog& record = run([](DialogDriver& d) {
        d.type(kName, "Night");
        d.type(kNumber, "42");
        d.type(kNumber, "12a");
        d.type(kNumber, "-1");
        d.type(kNotes, "one\ntwo\r\nthree");
        d.pressEnter();  // Enter in the notes: a line break
        d.click(gui::kIdOk);
    });
    // kName had the first focus, so typing into it logs no SetFocus; the click on OK takes the
    // focus from Notes.
    EXPECT_EQ(after(record.log, 1), (Log{
                                        "command 100 EditChange",
                                        "command 100 EditKillFocus",
                                        "command 101 EditSetFocus",
                                        "command 101 EditChange",
                                        "command 101 EditKillFocus",
                                        "command 102 EditSetFocus",
                                        "command 102 EditChange",
                                        "command 102 EditChange",
                                        "command 102 EditKillFocus",
                                        "command 1 ButtonClicked",
                                    }));
    // Refusals keep the quoted text; a sign is refused like a letter.
    EXPECT_EQ(record.refused, (Log{"type 101 \"12a\"", "type 101 \"-1\""}));
    EXPECT_EQ(record.texts.at(kName), "Night");
    EXPECT_EQ(record.texts.at(kNumber), "42") << "the refused texts left the box as it was";
    // Each LF became CR LF, and Enter appended one more.
    EXPECT_EQ(record.texts.at(kNotes), "one\r\ntwo\r\nthree\r\n");
}

TEST_F(HeadlessDialog, DisabledAndReadOnlyControlsTakeNoInput) {
    gui::DialogTemplate t = sampleTemplate();
    t.controls[2].style |= gui::ReadOnly;  // the number box
    proc.init = [](gui::Dialog& d) {
        // A read-only box still takes text from the program.
        d.setText(kNumber, "5");
        d.enable(kApply, false);
        d.enable(kSound, false);
        d.enable(kName, false);
    };
    int applies = 0;
    proc.command = [&](gui::Dialog&, int id, int) { applies += id == kApply; };
    bool soundChecked = true;
    const RecordedDialog& record = run(
        [&](DialogDriver& d) {
            d.click(kApply);
            d.click(kSound);
            d.type(kName, "x");
            d.type(kNumber, "6");
            // The disabled check box was clicked but stays unchecked.
            soundChecked = d.dialog().isChecked(kSound);
        },
        t);
    EXPECT_EQ(applies, 0);
    EXPECT_FALSE(soundChecked);
    // Each refusal names its reason; the read-only box is refused although it is enabled.
    EXPECT_EQ(record.refused, (Log{"click 140 (disabled)", "click 120 (disabled)", "type 100 \"x\" (disabled)",
                                   "type 101 \"6\" (read-only)"}));
    EXPECT_EQ(record.texts.at(kNumber), "5");
}

TEST_F(HeadlessDialog, RadioButtonsClearTheirGroupOnly) {
    struct State {
        bool small, medium, large, windowed, full, sound;
    };
    std::vector<State> states;
    auto snap = [&states](gui::Dialog& d) {
        states.push_back({d.isChecked(kSmall), d.isChecked(kMedium), d.isChecked(kLarge), d.isChecked(kWindowed),
                          d.isChecked(kFull), d.isChecked(kSound)});
    };
    run([&](DialogDriver& d) {
        // Set by the program, with nothing checked before.
        d.dialog().setChecked(kSmall, true);
        d.dialog().setChecked(kFull, true);
        snap(d.dialog());
        // Clicking Large clears Small in its group but leaves Full in the other; Sound only
        // toggles.
        d.click(kLarge);
        d.click(kSound);
        snap(d.dialog());
        d.click(kWindowed);
        d.click(kSound);
        // Checking by program clears the group too, so Large goes off.
        d.dialog().setChecked(kMedium, true);
        snap(d.dialog());
    });
    ASSERT_EQ(states.size(), 3u);
    auto row = [](const State& s) {
        return std::vector<bool>{s.small, s.medium, s.large, s.windowed, s.full, s.sound};
    };
    EXPECT_EQ(row(states[0]), (std::vector<bool>{true, false, false, false, true, false}));
    EXPECT_EQ(row(states[1]), (std::vector<bool>{false, false, true, false, true, true}));
    EXPECT_EQ(row(states[2]), (std::vector<bool>{false, true, false, true, false, false}));
}

TEST_F(HeadlessDialog, ListsReportFocusSelectionAndDoubleClicks) {
    proc.init = [](gui::Dialog& d) {
        for (const char* name : {"delta", "Alpha", "charlie"}) d.listAdd(kList, name);
        d.listSelect(kList, 1);  // by program: no notification
    };
    std::vector<int> selections;
    const RecordedDialog& record = run([&](DialogDriver& d) {
        // Sorted without regard to case.
        EXPECT_EQ(d.listItems(kList), (Log{"Alpha", "charlie", "delta"}));
        // Selecting through the driver focuses the list first, then reports the change.
        d.select(kList, 2);
        selections.push_back(d.dialog().listSelection(kList));
        // A double click selects index 0, logging a selection change before the double click.
        d.doubleClick(kList, 0);
        selections.push_back(d.dialog().listSelection(kList));
        d.click(kLabel);  // a static text that asked for clicks
        // The list kept the focus through the label click and now loses it to kName.
        d.focus(kName);
        // Index 3 is one past the last of three entries.
        EXPECT_THROW(d.select(kList, 3), std::logic_error) << "no such entry";
    });
    EXPECT_EQ(after(record.log, 1), (Log{
                                        "command 100 EditKillFocus",
                                        "command 103 ListSetFocus",
                                        "command 103 ListSelChange",
                                        "command 103 ListSelChange",
                                        "command 103 ListDoubleClick",
                                        "command 150 ButtonClicked",
                                        "command 103 ListKillFocus",
                                        "command 100 EditSetFocus",
                                        "command 2 ButtonClicked",
                                    }));
    EXPECT_EQ(selections, (std::vector<int>{2, 0}));
}

TEST_F(HeadlessDialog, SortedListsPlaceEntriesWithoutRegardToCaseAfterEqualOnes) {
    const Log added = {"delta", "Alpha", "charlie", "ALPHA", "bravo", "Delta", "alpha2", "", "Zulu", "echo"};
    // Positions at the moment of each add, traced: delta 0; Alpha 0; charlie 1, between them;
    // ALPHA 1, after the equal Alpha; bravo 2; Delta 5, after delta; alpha2 2, after ALPHA; the
    // empty name 0; Zulu 8, at the end; echo 8, before Zulu.
    const std::vector<int> expected = {0, 0, 1, 1, 2, 5, 2, 0, 8, 8};
    const Log reference = {"", "Alpha", "ALPHA", "alpha2", "bravo", "charlie", "delta", "Delta", "echo", "Zulu"};
    std::vector<int> positions;
    int selected = -1;
    proc.init = [&](gui::Dialog& d) {
        for (const std::string& name : added) {
            positions.push_back(d.listAdd(kList, name));
            // charlie is selected at 1 when it goes in; later adds before it carry the selection
            // to 5.
            if (name == "charlie") d.listSelect(kList, positions.back());
        }
        selected = d.listSelection(kList);
    };
    run([&](DialogDriver& d) { EXPECT_EQ(d.listItems(kList), reference); });
    EXPECT_EQ(positions, expected);
    EXPECT_EQ(selected, 5) << "the selection moves with its entry";
}

TEST_F(HeadlessDialog, AddingManyAtOnceLeavesWhatAddingEachInTurnLeaves) {
    const struct Case {
        Log before;
        int selected;
        Log added;
    } cases[] = {
        {{}, -1, {"delta", "Alpha", "charlie", "ALPHA", "bravo", "Delta", "alpha2", "", "Zulu", "echo"}},
        {{"b", "D", "f"}, 1, {"a", "c", "B", "d", "e", "G", "F", "b"}},
        {{"m"}, 0, {}},
        {{"b", "c"}, 0, {"a", "a", "A"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.added));
        // The reference: one add at a time, each earlier place moving with what comes in before it.
        Log expectedItems = c.before;
        std::vector<int> expectedPositions;
        for (const std::string& name : c.added) {
            const int at = base::sortedInsertPosition(expectedItems, name);
            // Earlier places at or after the new one move down by one, so the reference gives each
            // string's final index.
            for (int& earlier : expectedPositions) earlier += earlier >= at ? 1 : 0;
            expectedItems.insert(expectedItems.begin() + at, name);
            expectedPositions.push_back(at);
        }
        std::vector<int> positions;
        int selected = -1;
        proc.init = [&](gui::Dialog& d) {
            for (const std::string& name : c.before) d.listAdd(kList, name);
            // Selecting -1 leaves nothing selected, which the first case checks.
            d.listSelect(kList, c.selected);
            positions = d.listAddMany(kList, c.added);
            selected = d.listSelection(kList);
        };
        run([&](DialogDriver& d) { EXPECT_EQ(d.listItems(kList), expectedItems); });
        EXPECT_EQ(positions, expectedPositions);
        if (c.selected < 0) {
            EXPECT_EQ(selected, -1);
        } else {
            ASSERT_GE(selected, 0);
            EXPECT_EQ(expectedItems[selected], c.before[c.selected]) << "the selection moves with its entry";
            // The selected entry was not added, so no returned position may equal its index.
            EXPECT_EQ(std::count(expectedPositions.begin(), expectedPositions.end(), selected), 0);
        }
    }
}

TEST_F(HeadlessDialog, AnUnsortedListTakesManyAtTheEndInTheirOrder) {
    gui::DialogTemplate t = sampleTemplate();
    for (gui::ControlTemplate& c : t.controls) {
        // Without Sorted, entries go in as given.
        if (c.id == kList) c.style = gui::NotifyParent;
    }
    std::vector<int> positions;
    proc.init = [&](gui::Dialog& d) {
        d.listAdd(kList, "z");
        positions = d.listAddMany(kList, Log{"b", "a"});
    };
    run([&](DialogDriver& d) { EXPECT_EQ(d.listItems(kList), (Log{"z", "b", "a"})); }, t);
    // After "z" at 0, the two land at 1 and 2 in their order.
    EXPECT_EQ(positions, (std::vector<int>{1, 2}));
}

TEST_F(HeadlessDialog, AProcedureMayTakeTheFocusBackWhileItIsLeaving) {
    // A number box that refuses to be left empty, as data exchange does.
    proc.command = [](gui::Dialog& d, int id, int notification) {
        // Taking the focus back during kill focus undoes the move to the list.
        if (id == kNumber && notification == gui::EditKillFocus && d.text(kNumber).empty()) d.setFocus(kNumber);
    };
    int focused = 0;
    const RecordedDialog& record = run([&](DialogDriver& d) {
        d.focus(kNumber);
        d.focus(kList);
        focused = d.dialog().focusedId();
    });
    EXPECT_EQ(focused, kNumber);
    // The first kill focus is kName's, as the focus leaves it for kNumber.
    EXPECT_EQ(after(record.log, 1), (Log{
                                        "command 100 EditKillFocus",
                                        "command 101 EditSetFocus",
                                        "command 101 EditKillFocus",
                                        "command 101 EditSetFocus",  // never reached the list
                                        "command 2 ButtonClicked",
                                    }));
}

TEST_F(HeadlessDialog, NestedDialogsAndBoxesAreRecordedWithTheirOwners) {
    // Answers the message box that the Apply click raises.
    backend.answerMessageBox(gui::Answer::Yes);
    gui::Window* outer = nullptr;
    proc.command = [&](gui::Dialog& d, int id, int notification) {
        // Only a click on Apply opens the box and, on Yes, the inner dialog owned by this one.
        if (id != kApply || notification != gui::ButtonClicked) return;
        outer = &d;
        if (gui::messageBox(&d, "Apply now?", "Sample", gui::Icon::None, gui::Buttons::YesNo) == gui::Answer::Yes) {
            SampleProc inner;
            gui::DialogTemplate t = sampleTemplate();
            t.name = "INNER";
            gui::runDialog(t, &d, inner);
        }
    };
    // Scripts go to dialogs in the order they open: this one to the outer dialog, the next to the
    // inner one opened from its Apply.
    backend.scriptDialog([](DialogDriver& d) {
        d.click(kApply);
        d.click(gui::kIdOk);
    });
    backend.scriptDialog([](DialogDriver& d) {
        d.type(kName, "inner");
        d.pressEnter();
    });
    // The inner dialog ends on Enter with OK, and its record keeps the typed name.
    EXPECT_EQ(gui::runDialog(sampleTemplate(), nullptr, proc), gui::kIdOk);

    ASSERT_EQ(backend.dialogs().size(), 2u);
    EXPECT_EQ(backend.dialogs()[0].name, "SAMPLE");
    EXPECT_EQ(backend.dialogs()[0].caption, "Sample");
    EXPECT_EQ(backend.dialogs()[0].owner, nullptr);
    EXPECT_EQ(backend.dialogs()[1].name, "INNER");
    EXPECT_EQ(backend.dialogs()[1].owner, outer);
    EXPECT_EQ(backend.dialogs()[1].result, gui::kIdOk);
    EXPECT_EQ(backend.dialogs()[1].texts.at(kName), "inner");
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.owner, outer);
    EXPECT_EQ(backend.messageBoxes()[0].answer, gui::Answer::Yes);
    // Every queued script and answer was used.
    backend.expectScriptUsedUp();
}

TEST_F(HeadlessDialog, SystemMenuItemsReachTheSysCommandHandler) {
    struct AboutProc : SampleProc {
        // Handles its own item and passes the rest to the base, whose handling of Close ends the
        // dialog with Cancel.
        void onSysCommand(gui::Dialog& d, int id) override {
            if (id == 0x10)
                ++abouts;
            else
                gui::DialogProc::onSysCommand(d, id);
        }
        int abouts = 0;
    } about;
    about.init = [](gui::Dialog& d) {
        // An empty text with id 0 appends a separator, listed as an empty string.
        d.appendSystemMenuItem("", 0);
        d.appendSystemMenuItem("&About Sample...", 0x10);
    };
    backend.scriptDialog([](DialogDriver& d) {
        EXPECT_EQ(d.systemMenu(), (Log{"", "&About Sample..."}));
        d.sysCommand(0x10);
        // 0x20 was never appended, so it cannot be picked.
        EXPECT_THROW(d.sysCommand(0x20), std::logic_error) << "not offered";
        d.sysCommand(gui::kSysCommandClose);
    });
    EXPECT_EQ(gui::runDialog(sampleTemplate(), nullptr, about), gui::kIdCancel);
    EXPECT_EQ(about.abouts, 1);
}

// What a picture control shows is kept for the test to read back; a picture
// the control cannot show (no pixels) clears it.
TEST_F(HeadlessDialog, APictureControlShowsWhatTheProgramGaveIt) {
    constexpr int kPicture = 160;
    gui::DialogTemplate t = sampleTemplate();
    t.controls.push_back(control(gui::ControlKind::Picture, kPicture, "Preview"));
    // A 3 by 2 picture of one colour with one pixel set to white, so not all its pixels are alike.
    raster::Surface picture(3, 2, raster::rgb(1, 2, 3));
    picture.at(2, 1) = raster::kWhite;
    run(
        [&](DialogDriver& d) {
            EXPECT_EQ(d.dialog().picture(kPicture), nullptr);
            d.dialog().setPicture(kPicture, picture);
            ASSERT_NE(d.dialog().picture(kPicture), nullptr);
            EXPECT_EQ(d.dialog().picture(kPicture)->pixels, picture.pixels);
            // Same size but no pixels, so the control is cleared.
            d.dialog().setPicture(kPicture, raster::Surface(3, 2, std::vector<raster::Rgb32>{}));
            EXPECT_EQ(d.dialog().picture(kPicture), nullptr);
            // Only a picture control takes a picture.
            EXPECT_THROW(d.dialog().setPicture(kList, picture), std::logic_error);
        },
        t);
}

// A search box: Esc empties it while it holds text, and only then reaches the dialog.
TEST_F(HeadlessDialog, EscapeEmptiesABoxThatAsksForItBeforeItCancels) {
    gui::DialogTemplate t = sampleTemplate();
    // controls[1] is the name box.
    t.controls[1].style |= gui::EscapeClears;
    const RecordedDialog& record = run(
        [](DialogDriver& d) {
            d.type(kName, "abc");
            d.pressEscape();
            EXPECT_EQ(d.dialog().text(kName), "");
            EXPECT_FALSE(d.ended());
            d.pressEscape();
            EXPECT_TRUE(d.ended());
        },
        t);
    // Typing gives the first change and the clearing Esc the second; the second Esc reaches the
    // dialog as Cancel.
    EXPECT_EQ(after(record.log, 1),
              (Log{"command 100 EditChange", "command 100 EditChange", "command 2 ButtonClicked"}));
}

// The template's keys act as mnemonics do: a box takes the focus, a button is
// pressed; a key bound to a control acts only while that control has the focus.
TEST_F(HeadlessDialog, KeysOfTheTemplateFocusBoxesAndPressButtons) {
    gui::DialogTemplate t = sampleTemplate();
    // Each entry gives its keys, the control they act on, and the control that must have the
    // focus, or -1 for any.
    t.keys = {{"Ctrl+F", kNotes, -1}, {"Delete", kApply, kList}};
    const RecordedDialog& record = run(
        [](DialogDriver& d) {
            d.pressKeys("Ctrl+F");
            EXPECT_EQ(d.dialog().focusedId(), kNotes);
            d.pressKeys("Delete");  // not in the list: nothing
            d.focus(kList);
            d.pressKeys("Delete");
            // Nothing is bound to Ctrl+Q, so it is refused.
            d.pressKeys("Ctrl+Q");
        },
        t);
    // Only the Delete pressed on the list clicked Apply.
    EXPECT_EQ(std::count(record.log.begin(), record.log.end(), "command 140 ButtonClicked"), 1);
    EXPECT_EQ(record.refused, (Log{"keys Delete", "keys Ctrl+Q"}));
}

// A resizable dialog takes any size from its template's up and tells the
// procedure; a fixed one cannot be resized.
TEST_F(HeadlessDialog, AResizableDialogTakesSizesFromItsTemplatesUp) {
    gui::DialogTemplate t = sampleTemplate();
    t.resizable = true;
    std::vector<std::pair<int, int>> sizes;
    proc.size = [&](int w, int h) { sizes.emplace_back(w, h); };
    run(
        [](DialogDriver& d) {
            EXPECT_EQ(d.dialog().width(), 300);  // 200 x 150 units at 6 x 13
            // 300 is 200 × 6 / 4, and 243 is 150 × 13 / 8 = 243.75 with the fraction dropped.
            EXPECT_EQ(d.dialog().height(), 243);
            d.resize(640, 480);
            // A width below the template's 300 is raised to 300, while the height is taken as
            // asked; the procedure is told the size the dialog got.
            d.resize(100, 500);
            EXPECT_EQ(d.dialog().width(), 300);
        },
        t);
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{640, 480}, {300, 500}}));
    // The sample template is not resizable, so resize throws.
    EXPECT_THROW(run([](DialogDriver& d) { d.resize(640, 480); }), std::logic_error);
}

// Commands sent from other threads come in, in order, when the script lets
// them; once the dialog has ended they are dropped.
TEST_F(HeadlessDialog, CommandsPostedFromAnotherThreadComeInOnTheDialogsTurn) {
    std::shared_ptr<gui::CommandPost> post;
    // The post is taken in init, while the dialog exists, and kept past its end.
    proc.init = [&](gui::Dialog& d) { post = d.commandPost(); };
    const RecordedDialog& record = run([&](DialogDriver& d) {
        // Nothing has been sent yet.
        EXPECT_EQ(d.deliverPosts(), 0);
        std::thread worker([&] {
            post->send(kApply, 7);
            post->send(kApply, 8);
        });
        // Joining first means both sends are queued before the dialog takes any.
        worker.join();
        // Waiting delivers the two queued commands in order; each is logged with the sent value
        // where a notification would stand.
        EXPECT_EQ(d.waitForPosts(), 2);
        // With 0 it throws logic_error.
        EXPECT_THROW(d.waitForPosts(0), std::logic_error);
    });
    // Sent after the dialog ended, so it is dropped and 9 never appears in the log.
    post->send(kApply, 9);
    EXPECT_EQ(after(record.log, 1), (Log{"command 140 7", "command 140 8", "command 2 ButtonClicked"}));
}

TEST_F(HeadlessDialog, ListEntriesComeOutOneByOneOrAllAtOnce) {
    run([](DialogDriver& d) {
        gui::Dialog& dialog = d.dialog();
        for (const char* name : {"b", "a", "c"}) dialog.listAdd(kList, name);
        dialog.listSelect(kList, 2);
        // Deleting above the selection moves it from 2 to 1.
        dialog.listDelete(kList, 0);
        EXPECT_EQ(d.listItems(kList), (Log{"b", "c"}));
        EXPECT_EQ(dialog.listSelection(kList), 1);
        // Deleting the selected entry leaves nothing selected.
        dialog.listDelete(kList, 1);
        EXPECT_EQ(dialog.listSelection(kList), -1);
        // -1 leaves the list empty; one entry was left before it.
        dialog.listDelete(kList, -1);
        EXPECT_EQ(dialog.listCount(kList), 0);
    });
}

TEST_F(HeadlessDialog, AScriptThatActsOnWhatIsNotThereFailsClearly) {
    // In turn: an id the template lacks, typing into a list, focusing a static text, and a click
    // after Esc ended the dialog.
    const std::vector<std::function<void(DialogDriver&)>> faults = {
        [](DialogDriver& d) { d.click(999); }, [](DialogDriver& d) { d.type(kList, "x"); },
        [](DialogDriver& d) { d.focus(kLabel); },
        [](DialogDriver& d) {
            d.pressEscape();
            d.click(gui::kIdOk);
        },  // after it ended
    };
    // run passes on the driver's logic_error.
    for (const auto& fault : faults) EXPECT_THROW(run(fault), std::logic_error);
}

}  // namespace
}  // namespace vnk::headless
