/*
 * Runs COptionsDlg over the fixture's LauncherState config and checks both what the dialog shows
 * and what VNK.cfg holds afterwards. shown() reads the screen-mode and size radio groups, the
 * custom boxes and the audio box into a Shown record. It also checks that every window-size
 * control shares one enabled state. The tests cover the defaults written on opening, reading the
 * file (case-sensitive "true", sizes that are not numbers) and writing choices only on OK. They
 * also cover the prompt for boxes without a whole number, and a failed write that keeps the dialog
 * open for another try.
 */
#include "apps/quorvel/launcher_resources.h"
#include "apps/quorvel/options_dlg.h"
#include "base/file_io.h"

#include "tests/apps/quorvel/launcher_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace vnk::quorvel::testing {
namespace {

using headless::DialogDriver;

// The file written when none exists: full screen at 640 by 480 with audio on.
constexpr const char* kDefaults = "fullscreen true\nwin_width 640\nwin_height 480\naudio true\n";

// What the dialog shows: the checked screen mode and size, the boxes, the audio box.
struct Shown {
    int screen;
    int size;
    std::string width;
    std::string height;
    bool audio;
    bool sizesEnabled;
};

Shown shown(DialogDriver& d) {
    gui::Dialog& dlg = d.dialog();
    Shown s{-1,
            -1,
            dlg.text(IDC_CUSTOM_WIDTH),
            dlg.text(IDC_CUSTOM_HEIGHT),
            dlg.isChecked(IDC_AUDIO),
            dlg.isEnabled(IDC_SIZE_640)};
    // If several buttons were checked, the last one in this order would be recorded.
    for (int id : {IDC_FULLSCREEN, IDC_WINDOW}) {
        if (dlg.isChecked(id)) s.screen = id;
    }
    for (int id : {IDC_SIZE_640, IDC_SIZE_800, IDC_SIZE_1024, IDC_SIZE_1152, IDC_SIZE_1280, IDC_SIZE_CUSTOM}) {
        if (dlg.isChecked(id)) s.size = id;
    }
    for (int id : kWindowSizeControls) EXPECT_EQ(dlg.isEnabled(id), s.sizesEnabled) << id;
    return s;
}

class OptionsDialogTest : public LauncherTest {
protected:
    int run(std::function<void(DialogDriver&)> script) {
        backend.scriptDialog(std::move(script));
        // The dialog edits state.config, which belongs to the fixture and outlives each dialog.
        COptionsDlg dialog(nullptr, &state.config);
        return dialog.DoModal();
    }
};

TEST_F(OptionsDialogTest, OpeningWithoutAFileWritesTheDefaults) {
    run([&](DialogDriver& d) {
        EXPECT_EQ(fileText("VNK.cfg"), kDefaults) << "written as soon as the dialog opens";
        const Shown s = shown(d);
        EXPECT_EQ(s.screen, IDC_FULLSCREEN);
        EXPECT_EQ(s.size, IDC_SIZE_640);
        EXPECT_EQ(s.width, "0");
        EXPECT_EQ(s.height, "0");
        EXPECT_TRUE(s.audio);
        EXPECT_FALSE(s.sizesEnabled);
        // Audio is shown checked but cannot be changed.
        EXPECT_FALSE(d.dialog().isEnabled(IDC_AUDIO));
        d.click(gui::kIdCancel);
    });
    EXPECT_EQ(backend.dialogs().at(0).caption, "Options");
    EXPECT_EQ(fileText("VNK.cfg"), kDefaults);
}

// "capital TRUE" reads as false, so it shows window mode with enabled sizes and 640 by 480 from
// the missing size lines. 800 by 480 matches no preset, so Custom is checked with the numbers in
// the boxes. "wide" reads as 0 and " -12px" as -12, and those are the values written back.
TEST_F(OptionsDialogTest, OpensFromTheFileAndOkWritesItBack) {
    const struct Case {
        const char* name;
        std::string file;
        Shown expected;
        std::string written;
    } cases[] = {
        {"preset size",
         "fullscreen false\nwin_width 1152\nwin_height 864\naudio true\n",
         {IDC_WINDOW, IDC_SIZE_1152, "0", "0", true, true},
         "fullscreen false\nwin_width 1152\nwin_height 864\naudio true\n"},
        {"capital TRUE is not true",
         "fullscreen TRUE\naudio TRUE\n",
         {IDC_WINDOW, IDC_SIZE_640, "0", "0", false, true},
         "fullscreen false\nwin_width 640\nwin_height 480\naudio false\n"},
        {"custom size",
         "fullscreen true\nwin_width 800\nwin_height 480\n",
         {IDC_FULLSCREEN, IDC_SIZE_CUSTOM, "800", "480", true, false},
         "fullscreen true\nwin_width 800\nwin_height 480\naudio true\n"},
        {"sizes without numbers",
         "win_width wide\nwin_height  -12px\n",
         {IDC_FULLSCREEN, IDC_SIZE_CUSTOM, "0", "-12", true, false},
         "fullscreen true\nwin_width 0\nwin_height -12\naudio true\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write("VNK.cfg", c.file);
        run([&](DialogDriver& d) {
            const Shown s = shown(d);
            EXPECT_EQ(s.screen, c.expected.screen);
            EXPECT_EQ(s.size, c.expected.size);
            EXPECT_EQ(s.width, c.expected.width);
            EXPECT_EQ(s.height, c.expected.height);
            EXPECT_EQ(s.audio, c.expected.audio);
            EXPECT_EQ(s.sizesEnabled, c.expected.sizesEnabled);
            d.click(gui::kIdOk);
        });
        EXPECT_EQ(fileText("VNK.cfg"), c.written);
    }
}

TEST_F(OptionsDialogTest, OtherLinesAreDroppedOnOpeningEvenWhenCancelled) {
    // The player and volume lines are dropped, and the file is rewritten on opening even though
    // Escape cancels.
    folder.write("VNK.cfg", "player Ann\nwin_width 800\nwin_height 600\nvolume 3\n");
    EXPECT_EQ(run([](DialogDriver& d) { d.pressEscape(); }), gui::kIdCancel);
    EXPECT_EQ(fileText("VNK.cfg"), "fullscreen true\nwin_width 800\nwin_height 600\naudio true\n");
}

// Each case starts without a file, so it begins from the defaults.
TEST_F(OptionsDialogTest, ChoicesAreWrittenOnOk) {
    const struct Case {
        const char* name;
        std::function<void(DialogDriver&)> choose;
        std::string written;
    } cases[] = {
        {"custom size typed",
         [](DialogDriver& d) {
             d.click(IDC_WINDOW);
             d.type(IDC_CUSTOM_WIDTH, "1000");
             d.type(IDC_CUSTOM_HEIGHT, "700");
         },
         "fullscreen false\nwin_width 1000\nwin_height 700\naudio true\n"},
        {"preset wins over numbers in the boxes",
         [](DialogDriver& d) {
             d.click(IDC_WINDOW);
             d.type(IDC_CUSTOM_WIDTH, "1000");
             d.click(IDC_SIZE_1024);
         },
         "fullscreen false\nwin_width 1024\nwin_height 768\naudio true\n"},
        {"full screen keeps the size chosen before",
         [](DialogDriver& d) {
             d.click(IDC_WINDOW);
             d.click(IDC_SIZE_1280);
             d.click(IDC_FULLSCREEN);
         },
         "fullscreen true\nwin_width 1280\nwin_height 1024\naudio true\n"},
        {"zero is a size like any other",
         [](DialogDriver& d) {
             // Only the width is typed. The height box still shows its "0", giving 0 by 0.
             d.click(IDC_WINDOW);
             d.type(IDC_CUSTOM_WIDTH, "0");
         },
         "fullscreen false\nwin_width 0\nwin_height 0\naudio true\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove("VNK.cfg");
        run([&](DialogDriver& d) {
            c.choose(d);
            d.click(gui::kIdOk);
            EXPECT_TRUE(d.ended());
        });
        EXPECT_EQ(fileText("VNK.cfg"), c.written);
    }
}

// Clicking into a custom box checks Custom while window mode stays. Switching to full screen
// disables the boxes again.
TEST_F(OptionsDialogTest, FocusInACustomBoxChoosesCustomAndKeepsTheScreenMode) {
    run([&](DialogDriver& d) {
        d.click(IDC_WINDOW);
        EXPECT_TRUE(d.dialog().isEnabled(IDC_CUSTOM_WIDTH));
        d.click(IDC_CUSTOM_HEIGHT);
        const Shown s = shown(d);
        EXPECT_EQ(s.size, IDC_SIZE_CUSTOM);
        EXPECT_EQ(s.screen, IDC_WINDOW);
        d.click(IDC_FULLSCREEN);
        EXPECT_FALSE(d.dialog().isEnabled(IDC_CUSTOM_HEIGHT));
        d.click(gui::kIdCancel);
    });
}

// Every attempt brings the prompt again; one action brings it once, though a
// click on OK first takes the focus from the box, which reports it too.
TEST_F(OptionsDialogTest, ABoxWithoutAWholeNumberIsReportedOnEveryAttemptAndNothingIsWritten) {
    folder.write("VNK.cfg", "fullscreen false\nwin_width 800\nwin_height 480\n");
    std::string before;
    run([&](DialogDriver& d) {
        before = fileText("VNK.cfg");
        // An empty box holds no whole number.
        d.type(IDC_CUSTOM_WIDTH, "");
        const auto attempt = [&](const char* what, std::function<void()> act, std::size_t prompts) {
            act();
            EXPECT_FALSE(d.ended()) << what;
            EXPECT_EQ(d.dialog().focusedId(), IDC_CUSTOM_WIDTH) << what;
            EXPECT_EQ(backend.messageBoxes().size(), prompts) << what;
        };
        // The counts add up over the attempts: each one brings exactly one more prompt, focus goes
        // back to the width box, and the dialog stays open.
        attempt(
            "OK", [&] { d.click(gui::kIdOk); }, 1);
        attempt(
            "Enter", [&] { d.pressEnter(); }, 2);
        attempt(
            "Enter again, text unchanged", [&] { d.pressEnter(); }, 3);
        attempt(
            "OK again", [&] { d.click(gui::kIdOk); }, 4);
        // Typing the same empty text again still brings the prompt on the next Enter.
        d.type(IDC_CUSTOM_WIDTH, "");
        attempt(
            "Enter after typing", [&] { d.pressEnter(); }, 5);
        d.click(gui::kIdCancel);
    });
    for (const auto& box : backend.messageBoxes()) {
        EXPECT_EQ(box.request.text, "Please enter an integer.");
        EXPECT_EQ(box.request.caption, "Quorvel");
        EXPECT_EQ(box.request.icon, gui::Icon::Warning);
        EXPECT_NE(box.request.owner, nullptr);
    }
    EXPECT_EQ(fileText("VNK.cfg"), before);
    EXPECT_EQ(before, "fullscreen false\nwin_width 800\nwin_height 480\naudio true\n");
}

// Moving the focus away reports the bad box once and pulls the focus back. Once both boxes hold
// numbers, Enter ends the dialog with no further prompt.
TEST_F(OptionsDialogTest, LeavingABadBoxReportsItAndTakesTheFocusBack) {
    folder.write("VNK.cfg", "fullscreen false\n");
    run([&](DialogDriver& d) {
        d.type(IDC_CUSTOM_WIDTH, "");
        d.focus(IDC_CUSTOM_HEIGHT);
        EXPECT_EQ(d.dialog().focusedId(), IDC_CUSTOM_WIDTH);
        EXPECT_EQ(backend.messageBoxes().size(), 1u);
        d.type(IDC_CUSTOM_WIDTH, "900");
        d.type(IDC_CUSTOM_HEIGHT, "500");
        d.pressEnter();
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(fileText("VNK.cfg"), "fullscreen false\nwin_width 900\nwin_height 500\naudio true\n");
}

// The store says nothing of a failed write; OK does: a box in the launcher's
// style, and the dialog stays for another try, which can succeed.
TEST_F(OptionsDialogTest, AFailedWriteOnOkIsShownAndTheDialogStays) {
    folder.write("VNK.cfg", "fullscreen false\n");
    const int ended = run([&](DialogDriver& d) {
        const std::string before = fileText("VNK.cfg");
        d.click(IDC_SIZE_800);
        // The store's write fails at its rename step during this OK only. Failures are switched
        // off before the second OK, which succeeds.
        base::failWritesAt(base::WriteStep::Rename);
        d.click(gui::kIdOk);
        base::failWritesAt(base::WriteStep::None);
        EXPECT_FALSE(d.ended());
        // The failed write left the earlier file in place.
        EXPECT_EQ(fileText("VNK.cfg"), before);
        d.click(gui::kIdOk);
        EXPECT_TRUE(d.ended());
    });
    EXPECT_EQ(ended, gui::kIdOk);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    const gui::MessageBoxRequest& box = backend.messageBoxes()[0].request;
    EXPECT_EQ(box.text, "The options cannot be saved: cannot write VNK.cfg: Input/output error.");
    EXPECT_EQ(box.caption, "Quorvel");
    EXPECT_EQ(box.icon, gui::Icon::Error);
    EXPECT_EQ(box.buttons, gui::Buttons::Ok);
    EXPECT_NE(box.owner, nullptr);
    // The 800 preset was written as 800 by 600 once the second OK succeeded.
    EXPECT_EQ(fileText("VNK.cfg"), "fullscreen false\nwin_width 800\nwin_height 600\naudio true\n");
}

// The first OK writes window mode. After the file is removed, the next dialog shows the defaults
// again rather than the earlier window mode, and writes them to a new file.
TEST_F(OptionsDialogTest, TheStoreOutlivesTheDialogAndDefaultsComeBackOnReopening) {
    folder.write("VNK.cfg", "fullscreen false\nwin_width 800\nwin_height 600\n");
    run([](DialogDriver& d) { d.click(gui::kIdOk); });
    std::filesystem::remove("VNK.cfg");
    run([&](DialogDriver& d) {
        EXPECT_EQ(shown(d).screen, IDC_FULLSCREEN) << "the file is gone, so the defaults hold again";
        d.click(gui::kIdCancel);
    });
    EXPECT_EQ(fileText("VNK.cfg"), kDefaults);
}

}  // namespace
}  // namespace vnk::quorvel::testing
