/*
 * Checks the backend stack and the scripting of HeadlessBackend. Constructing a backend of any
 * kind makes it the current one, and destroying it restores the one before. HeadlessBackend
 * records message boxes, dialogs, file choosers, help, shell opens and spawned processes, and
 * takes its answers from queues the test fills beforehand. It throws ScriptExhausted, naming the
 * request, when a queue runs dry or a dialog or message loop is left running. expectScriptUsedUp
 * reports answers still queued.
 */
#include "platform/headless/headless_backend.h"

#include "base/process.h"
#include "platform/console/console_backend.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/shell.h"

#include <gtest/gtest.h>

#include <functional>

namespace vnk::headless {
namespace {

using headless::HeadlessBackend;
using headless::HeadlessMainWindow;
using headless::ScriptExhausted;

// A template with no controls, holding only what the failure messages quote.
gui::DialogTemplate named(const char* name, const char* caption) {
    gui::DialogTemplate t;
    t.name = name;
    t.caption = caption;
    return t;
}

TEST(Backends, EachInstallsItselfAndGivesThePreviousOneBack) {
    HeadlessBackend outer;
    EXPECT_EQ(&gui::backend(), &outer);
    {
        console::ConsoleBackend console;
        EXPECT_EQ(&gui::backend(), &console);
        {
            HeadlessBackend inner;
            EXPECT_EQ(&gui::backend(), &inner);
        }
        EXPECT_EQ(&gui::backend(), &console);
    }
    EXPECT_EQ(&gui::backend(), &outer);
}

TEST(HeadlessBackend, MessageBoxesAreRecordedAndYesNoTakesTheScriptedAnswers) {
    HeadlessBackend b;
    gui::Window owner;
    b.answerMessageBox(gui::Answer::No);
    b.answerMessageBox(gui::Answer::Yes);
    // An OK-only box is answered Ok without using the queue, so the queued No and Yes go to the
    // two Yes/No boxes in order.
    EXPECT_EQ(gui::messageBox(nullptr, "Saved.", "Mendrit", gui::Icon::None, gui::Buttons::Ok), gui::Answer::Ok);
    EXPECT_EQ(gui::messageBox(&owner, "Save changes?", "Mendrit", gui::Icon::Warning, gui::Buttons::YesNo),
              gui::Answer::No);
    EXPECT_EQ(gui::messageBox(&owner, "Really quit?", "Mendrit", gui::Icon::None, gui::Buttons::YesNo),
              gui::Answer::Yes);

    ASSERT_EQ(b.messageBoxes().size(), 3u);
    const headless::RecordedMessageBox& asked = b.messageBoxes()[1];
    EXPECT_EQ(asked.request.text, "Save changes?");
    EXPECT_EQ(asked.request.caption, "Mendrit");
    EXPECT_EQ(asked.request.icon, gui::Icon::Warning);
    EXPECT_EQ(asked.request.buttons, gui::Buttons::YesNo);
    EXPECT_EQ(asked.request.owner, &owner);
    EXPECT_EQ(asked.answer, gui::Answer::No);
    EXPECT_EQ(b.messageBoxes()[0].answer, gui::Answer::Ok);

    // An answer that the box's buttons do not offer is refused with logic_error.
    b.answerMessageBox(gui::Answer::Ok);
    EXPECT_THROW(gui::messageBox(nullptr, "Overwrite?", "Mendrit", gui::Icon::None, gui::Buttons::YesNo),
                 std::logic_error)
        << "a Yes/No box cannot be answered OK";
}

TEST(HeadlessBackend, RunningOutOfScriptFailsWithWhatWasAsked) {
    struct Case {
        const char* what;
        std::function<void(HeadlessBackend&)> act;
        const char* mentions;
    };
    // Static, so the capture-less lambdas below can use it.
    static gui::MainWindowProc quietProc;
    const std::vector<Case> cases = {
        {"a question",
         [](HeadlessBackend&) {
             gui::messageBox(nullptr, "Save changes?", "Mendrit", gui::Icon::None, gui::Buttons::YesNo);
         },
         "Save changes?"},
        {"a dialog",
         [](HeadlessBackend&) {
             gui::DialogProc proc;
             gui::runDialog(named("NEWTHEME", "New Theme"), nullptr, proc);
         },
         "NEWTHEME"},
        {"a dialog left open",
         [](HeadlessBackend& b) {
             // An empty script leaves the dialog running; this is reported rather than waited on.
             b.scriptDialog([](headless::DialogDriver&) {});
             gui::DialogProc proc;
             gui::runDialog(named("SETVOLUME", "Volume"), nullptr, proc);
         },
         "still open"},
        {"a file chooser",
         [](HeadlessBackend&) {
             gui::chooseFileToOpen(nullptr, gui::FileFilter{"Raw pictures", "*.raw"}, std::nullopt, "");
         },
         "Raw pictures"},
        {"a message loop",
         [](HeadlessBackend&) {
             gui::MainWindowDesc desc;
             desc.title = "Mendrit";
             gui::createMainWindow(desc, quietProc)->runMessageLoop();
         },
         "Mendrit"},
        {"a loop that never quits",
         [](HeadlessBackend& b) {
             b.scriptMainWindow([](HeadlessMainWindow&) {});
             gui::MainWindowDesc desc;
             desc.title = "Mendrit";
             gui::createMainWindow(desc, quietProc)->runMessageLoop();
         },
         "still running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh backend per case, so no queue or record carries over.
        HeadlessBackend b;
        try {
            c.act(b);
            // Reached only when act returned; any other exception type escapes the catch and fails
            // the test.
            ADD_FAILURE() << "nothing thrown";
        } catch (const ScriptExhausted& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos) << e.what();
        }
    }
}

TEST(HeadlessBackend, ADialogEndedInItsInitNeedsNoScript) {
    HeadlessBackend b;
    struct EndAtOnce : gui::DialogProc {
        // Ending in onInit means the dialog never waits for input, so no script is queued or used.
        bool onInit(gui::Dialog& d) override {
            d.end(9);
            return true;
        }
    } proc;
    EXPECT_EQ(gui::runDialog(named("QUICK", "Quick"), nullptr, proc), 9);
    EXPECT_EQ(b.dialogs().at(0).result, 9);
}

TEST(HeadlessBackend, HelpShellAndScriptedChildrenAreRecorded) {
    HeadlessBackend b;
    gui::showHelp(nullptr, "EditFiles/edithelp.hlp");
    gui::shellOpen(nullptr, "https://example.org/vornak");
    EXPECT_EQ(b.helpShown(), (std::vector<std::string>{"EditFiles/edithelp.hlp"}));
    EXPECT_EQ(b.opened(), (std::vector<std::string>{"https://example.org/vornak"}));

    std::size_t seenWhileRunning = 0;
    // The spawn script runs after the process is recorded, so it sees one record; its return value
    // becomes the exit code.
    b.scriptSpawn([&](const headless::RecordedProcess& p) {
        seenWhileRunning = b.processes().size();
        return p.args.size() == 2 && p.args[1] == "themes/1" ? 1 : 0;
    });
    EXPECT_EQ(gui::spawnAndWait("Kludro.exe", {"Kludro.exe", "themes/1"}), 1);
    EXPECT_EQ(seenWhileRunning, 1u);
    EXPECT_EQ(b.processes().at(0).result, 1);
    // The scripted spawn was used up, so this one is really started, and a start that fails gives
    // -1.
    EXPECT_EQ(gui::spawnAndWait("no-such-program", {"no-such-program"}), -1) << "unscripted: a real, failing start";

    // clearRecords empties the process and help records.
    b.clearRecords();
    EXPECT_TRUE(b.processes().empty());
    EXPECT_TRUE(b.helpShown().empty());
}

TEST(HeadlessBackend, LeftOverScriptIsReported) {
    HeadlessBackend b;
    // With nothing queued, nothing is thrown.
    b.expectScriptUsedUp();
    b.answerMessageBox(gui::Answer::Yes);
    b.chooseFile("a.raw");
    try {
        b.expectScriptUsedUp();
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::logic_error& e) {
        // The message counts each kind of answer still queued.
        EXPECT_STREQ(e.what(), "scripted but never used: 1 message-box answer(s), 1 file-chooser answer(s)");
    }
}

}  // namespace
}  // namespace vnk::headless
