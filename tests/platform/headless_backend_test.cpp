/*
 * Tests backend installation and the headless backend's scripts and records. Constructing a
 * backend makes it the one `backend()` returns, and destroying it restores the previous one. So a
 * test's local `HeadlessBackend` receives the free calls for message boxes, dialogs, file
 * choosers, main windows, help, shell opens and spawned processes. Answers are scripted beforehand
 * and consumed in order. A call that needs an answer when none is left throws `ScriptExhausted`
 * naming what was asked, and `expectScriptUsedUp` reports answers never consumed.
 */
#include "platform/headless/headless_backend.h"

#include "platform/console/console_backend.h"
#include "platform/gui/file_dialog.h"
#include "platform/system/process.h"
#include "platform/gui/shell.h"

#include <gtest/gtest.h>

#include <functional>

namespace vnk::platform {
namespace {

using headless::HeadlessBackend;
using headless::HeadlessMainWindow;
using headless::ScriptExhausted;

// Sets only name and caption, which are enough for the backend to record the dialog and name it in
// errors.
DialogTemplate named(const char* name, const char* caption) {
    DialogTemplate t;
    t.name = name;
    t.caption = caption;
    return t;
}

// Nesting mixes backend kinds, and each scope exit restores exactly the backend that was current
// before it.
TEST(Backends, EachInstallsItselfAndGivesThePreviousOneBack) {
    HeadlessBackend outer;
    EXPECT_EQ(&backend(), &outer);
    {
        ConsoleBackend console;
        EXPECT_EQ(&backend(), &console);
        {
            HeadlessBackend inner;
            EXPECT_EQ(&backend(), &inner);
        }
        EXPECT_EQ(&backend(), &console);
    }
    EXPECT_EQ(&backend(), &outer);
}

TEST(HeadlessBackend, MessageBoxesAreRecordedAndYesNoTakesTheScriptedAnswers) {
    HeadlessBackend b;
    Window owner;
    // Answers queue in order; the OK-only box consumes none, so No goes to the first Yes/No box
    // and Yes to the second.
    b.answerMessageBox(Answer::No);
    b.answerMessageBox(Answer::Yes);
    EXPECT_EQ(messageBox(nullptr, "Saved.", "Mendrit", Icon::None, Buttons::Ok), Answer::Ok);
    EXPECT_EQ(messageBox(&owner, "Save changes?", "Mendrit", Icon::Warning, Buttons::YesNo), Answer::No);
    EXPECT_EQ(messageBox(&owner, "Really quit?", "Mendrit", Icon::None, Buttons::YesNo), Answer::Yes);

    ASSERT_EQ(b.messageBoxes().size(), 3u);
    const headless::RecordedMessageBox& asked = b.messageBoxes()[1];
    EXPECT_EQ(asked.request.text, "Save changes?");
    EXPECT_EQ(asked.request.caption, "Mendrit");
    EXPECT_EQ(asked.request.icon, Icon::Warning);
    EXPECT_EQ(asked.request.buttons, Buttons::YesNo);
    EXPECT_EQ(asked.request.owner, &owner);
    EXPECT_EQ(asked.answer, Answer::No);
    // The OK-only box is recorded with the answer Ok even though none was scripted.
    EXPECT_EQ(b.messageBoxes()[0].answer, Answer::Ok);

    b.answerMessageBox(Answer::Ok);
    // A queued Ok cannot answer a Yes/No box, so the call throws `logic_error` instead.
    EXPECT_THROW(messageBox(nullptr, "Overwrite?", "Mendrit", Icon::None, Buttons::YesNo), std::logic_error)
        << "a Yes/No box cannot be answered OK";
}

// Each case starts from a fresh backend with nothing scripted and expects a `ScriptExhausted`
// whose message contains `mentions`.
TEST(HeadlessBackend, RunningOutOfScriptFailsWithWhatWasAsked) {
    struct Case {
        const char* what;
        std::function<void(HeadlessBackend&)> act;
        const char* mentions;
    };
    // Static so the capture-less lambdas below can use it.
    static MainWindowProc quietProc;
    const std::vector<Case> cases = {
        {"a question", [](HeadlessBackend&) { messageBox(nullptr, "Save changes?", "Mendrit", Icon::None, Buttons::YesNo); },
         "Save changes?"},
        {"a dialog", [](HeadlessBackend&) {
             DialogProc proc;
             runDialog(named("NEWTHEME", "New Theme"), nullptr, proc);
         }, "NEWTHEME"},
        {"a dialog left open", [](HeadlessBackend& b) {
             // The empty script returns without ending the dialog, which the backend reports as
             // still open.
             b.scriptDialog([](headless::DialogDriver&) {});
             DialogProc proc;
             runDialog(named("SETVOLUME", "Volume"), nullptr, proc);
         }, "still open"},
        {"a file chooser", [](HeadlessBackend&) {
             chooseFileToOpen(nullptr, FileFilter{"Raw pictures", "*.raw"}, std::nullopt, "");
         }, "Raw pictures"},
        {"a message loop", [](HeadlessBackend&) {
             MainWindowDesc desc;
             desc.title = "Mendrit";
             createMainWindow(desc, quietProc)->runMessageLoop();
         }, "Mendrit"},
        {"a loop that never quits", [](HeadlessBackend& b) {
             // Likewise, an empty script that never quits leaves the loop reported as still
             // running.
             b.scriptMainWindow([](HeadlessMainWindow&) {});
             MainWindowDesc desc;
             desc.title = "Mendrit";
             createMainWindow(desc, quietProc)->runMessageLoop();
         }, "still running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessBackend b;
        try {
            c.act(b);
            ADD_FAILURE() << "nothing thrown";
        } catch (const ScriptExhausted& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(HeadlessBackend, ADialogEndedInItsInitNeedsNoScript) {
    HeadlessBackend b;
    struct EndAtOnce : DialogProc {
        bool onInit(Dialog& d) override {
            d.end(9);
            return true;
        }
    } proc;
    // Ending the dialog in `onInit` returns its result without any dialog script, and the result
    // is recorded.
    EXPECT_EQ(runDialog(named("QUICK", "Quick"), nullptr, proc), 9);
    EXPECT_EQ(b.dialogs().at(0).result, 9);
}

TEST(HeadlessBackend, HelpShellAndScriptedChildrenAreRecorded) {
    HeadlessBackend b;
    showHelp(nullptr, "EditFiles/edithelp.hlp");
    shellOpen(nullptr, "https://example.org/vornak");
    EXPECT_EQ(b.helpShown(), (std::vector<std::string>{"EditFiles/edithelp.hlp"}));
    EXPECT_EQ(b.opened(), (std::vector<std::string>{"https://example.org/vornak"}));

    std::size_t seenWhileRunning = 0;
    // The process record already exists while the script runs, which is why the count seen is 1.
    // The script's return value becomes both the `spawnAndWait` result and the record's result.
    b.scriptSpawn([&](const headless::RecordedProcess& p) {
        seenWhileRunning = b.processes().size();
        return p.args.size() == 2 && p.args[1] == "themes/1" ? 1 : 0;
    });
    EXPECT_EQ(spawnAndWait("Kludro.exe", {"Kludro.exe", "themes/1"}), 1);
    EXPECT_EQ(seenWhileRunning, 1u);
    EXPECT_EQ(b.processes().at(0).result, 1);
    // The spawn script was consumed by the first call, so this start is unscripted and fails with
    // -1 rather than the script's 0.
    EXPECT_EQ(spawnAndWait("no-such-program", {"no-such-program"}), -1) << "unscripted: a real, failing start";

    b.clearRecords();
    EXPECT_TRUE(b.processes().empty());
    EXPECT_TRUE(b.helpShown().empty());
}

TEST(HeadlessBackend, LeftOverScriptIsReported) {
    HeadlessBackend b;
    // Passes silently when nothing is scripted.
    b.expectScriptUsedUp();
    b.answerMessageBox(Answer::Yes);
    b.chooseFile("a.raw");
    try {
        b.expectScriptUsedUp();
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::logic_error& e) {
        // The message counts each kind of unused answer.
        EXPECT_STREQ(e.what(), "scripted but never used: 1 message-box answer(s), 1 file-chooser answer(s)");
    }
}

}  // namespace
}  // namespace vnk::platform
