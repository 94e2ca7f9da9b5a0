/*
 * Tests the headless main window. The backend installs itself, `createMainWindow` builds a window
 * from a sample description, and a recording proc logs each create, paint, command, timer and
 * destroy call as a string. Tests drive the window through the generic `gui::MainWindow` handle
 * (`created`) and through the headless handle from the backend (`window()`); the first test shows
 * these are the same object. The checks cover the white start and single first paint, pixel-exact
 * clipped blits, how fills erase texts, invalidate-then-paint, accelerator and menu enablement,
 * the scripted loop's quit code, and timers.
 */
#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

#include <functional>

namespace vnk::headless {
namespace {

using headless::DrawnText;
using headless::HeadlessBackend;
using headless::HeadlessMainWindow;

// Command ids for the sample menu. `kHelp` has only an accelerator, and `kHidden` has neither a
// menu item nor an accelerator, so tests use them for the no-item cases.
enum : int { kNew = 10, kSave = 11, kPlay = 12, kHelp = 13, kExit = 14, kHidden = 15 };

// A 640x310 window with a File pop-up and a Game pop-up nested one level deeper. The `true` passed
// for Save and Play makes them start grayed, as the enablement test shows by Ctrl+S and F10 being
// refused until enabled.
gui::MainWindowDesc sampleDesc() {
    gui::MainWindowDesc desc;
    desc.className = "MainWindow";
    desc.title = "Sample";
    desc.clientWidth = 640;
    desc.clientHeight = 310;
    desc.menu.bar = {
        gui::MenuItem::popup("&File", {gui::MenuItem::command("&New\tCtrl+N", kNew),
                                       gui::MenuItem::command("&Save\tCtrl+S", kSave, true), gui::MenuItem::separator(),
                                       gui::MenuItem::command("E&xit", kExit)}),
        gui::MenuItem::popup("&Game",
                             {gui::MenuItem::popup("&More", {gui::MenuItem::command("&Play\tF10", kPlay, true)})}),
    };
    // F1 maps to `kHelp`, which has no menu item, so pressing it sends its command with no
    // enablement to check.
    desc.accelerators = {{gui::Key::N, gui::Ctrl, kNew},
                         {gui::Key::S, gui::Ctrl, kSave},
                         {gui::Key::F10, gui::NoModifier, kPlay},
                         {gui::Key::F1, gui::NoModifier, kHelp}};
    return desc;
}

// Records what reaches it; quits on destroy as a program's window does.
class SampleProc : public gui::MainWindowProc {
public:
    void onCreate(gui::MainWindow&) override { events.push_back("create"); }
    // Logs the painted rectangle's size, then runs the optional hook so a test can draw during the
    // paint.
    void onPaint(gui::MainWindow& window, const raster::Rect& r) override {
        events.push_back("paint " + std::to_string(r.width) + "x" + std::to_string(r.height));
        if (paint) paint(window);
    }
    void onDestroy(gui::MainWindow& window) override {
        events.push_back("destroy");
        // Quit code 5 is what the loop test expects from both `runMessageLoop` and `quitCode`.
        window.postQuit(5);
    }
    void onCommand(gui::MainWindow&, int id) override { events.push_back("command " + std::to_string(id)); }
    void onTimer(gui::MainWindow&, int id) override { events.push_back("timer " + std::to_string(id)); }

    std::vector<std::string> events;
    // Empty unless a test sets it, in which case `onPaint` only logs.
    std::function<void(gui::MainWindow&)> paint;
};

class HeadlessWindow : public ::testing::Test {
protected:
    HeadlessMainWindow& window() { return *backend.mainWindow(); }
    // Declaration order matters: `backend` is installed before `created`'s initializer calls
    // `createMainWindow`, and it is destroyed only after the window.
    HeadlessBackend backend;
    SampleProc proc;
    std::unique_ptr<gui::MainWindow> created = gui::createMainWindow(sampleDesc(), proc);
};

TEST_F(HeadlessWindow, StartsWhiteAndPaintsOnceWhenFirstShown) {
    ASSERT_EQ(backend.mainWindow(), created.get());
    EXPECT_EQ(window().client().width, 640);
    EXPECT_EQ(window().client().height, 310);
    EXPECT_TRUE(std::all_of(window().client().pixels.begin(), window().client().pixels.end(),
                            [](raster::Rgb32 p) { return p == raster::kWhite; }));
    EXPECT_FALSE(window().isShown());
    // Showing twice still yields a single paint, as the expected event list shows; "create" was
    // logged at creation, before any show.
    created->show();
    created->show();
    EXPECT_TRUE(window().isShown());
    EXPECT_EQ(proc.events, (std::vector<std::string>{"create", "paint 640x310"}));
}

TEST_F(HeadlessWindow, BlitCopiesPixelsExactlyAndClipsAtTheEdges) {
    raster::Surface frame(320, 240);
    for (int y = 0; y < 240; ++y) {
        // Each pixel is derived from its coordinates, so any misplaced copy shows up as a
        // mismatch.
        for (int x = 0; x < 320; ++x) frame.at(x, y) = raster::rgb(x, y, (x * y) & 0xFF);
    }
    created->blit(frame, raster::Rect{0, 0, 320, 240}, 0, 0);
    const raster::Surface& client = window().client();
    bool same = true;
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) same = same && client.at(x, y) == frame.at(x, y);
    }
    EXPECT_TRUE(same);
    // The pixels just right of and just below the copied 320x240 block keep the initial white.
    EXPECT_EQ(client.at(320, 0), raster::kWhite);
    EXPECT_EQ(client.at(0, 240), raster::kWhite);

    // A part of the frame, partly off the client area on both sides.
    created->blit(frame, raster::Rect{10, 20, 30, 40}, 630, 300);
    // The 30x40 source at (10,20) placed at (630,300) keeps only a 10x10 corner, so client
    // (639,309) takes source (10+9, 20+9) = (19,29).
    EXPECT_EQ(client.at(630, 300), frame.at(10, 20));
    EXPECT_EQ(client.at(639, 309), frame.at(19, 29));
    // Offset (-300,-200) drops the first 300 columns and 200 rows: client (0,0) gets frame
    // (300,200), and the last visible pixel (19,39) gets frame (319,239).
    created->blit(frame, raster::Rect{0, 0, 320, 240}, -300, -200);
    EXPECT_EQ(client.at(0, 0), frame.at(300, 200));
    EXPECT_EQ(client.at(19, 39), frame.at(319, 239));
    // Client (20,0) still holds the first blit's copy of frame (20,0).
    EXPECT_EQ(client.at(20, 0), frame.at(20, 0)) << "outside the moved blit nothing changed";
}

TEST_F(HeadlessWindow, FillsEraseTextsThatStartInsideAndTextOverTextReplacesIt) {
    created->textOut(330, 10, "Background: bg.raw");
    created->textOut(330, 25, "Music: none");
    created->textOut(10, 250, "Below the preview");
    // Writing at a position already holding text replaces that text rather than adding a second
    // entry.
    created->textOut(330, 25, "Music: song.mod");
    EXPECT_TRUE(window().hasText("Music: song.mod"));
    EXPECT_FALSE(window().hasText("Music: none"));

    // Relies on a new Surface being black, as the check at (5,4) expects.
    raster::Surface black(320, 240);
    created->blit(black, raster::Rect{0, 0, 320, 240}, 0, 0);
    // Erases both texts that start at x=330; "Below the preview" starts at (10,250), outside this
    // rectangle and the next.
    created->fillWhite(raster::Rect{320, 0, 320, 240});
    created->fillWhite(raster::Rect{0, 0, 5, 5});
    ASSERT_EQ(window().texts().size(), 1u);
    EXPECT_EQ(window().texts()[0].text, "Below the preview");
    EXPECT_EQ(window().client().at(4, 4), raster::kWhite);
    EXPECT_EQ(window().client().at(5, 4), raster::kBlack);
    // Covers the whole client area, so the last text goes too.
    created->fillWhite(raster::Rect{-10, -10, 2000, 2000});  // clipped, not out of bounds
    EXPECT_TRUE(window().texts().empty());
}

TEST_F(HeadlessWindow, InvalidateErasesThenPaints) {
    proc.paint = [](gui::MainWindow& w) { w.textOut(330, 10, "repainted"); };
    created->textOut(330, 10, "stale");
    // Invalidating the right half erases "stale", which starts inside it, and then has the proc
    // paint that 320x310 rectangle, so only the repainted text is left.
    window().invalidate(raster::Rect{320, 0, 320, 310});
    EXPECT_EQ(proc.events.back(), "paint 320x310");
    ASSERT_EQ(window().texts().size(), 1u);
    EXPECT_EQ(window().texts()[0].text, "repainted");
}

TEST_F(HeadlessWindow, ShortcutsAndMenuItemsActOnlyWhileEnabled) {
    // Each step returns whether a command reached the proc, and `sent` is the expected value.
    struct Step {
        const char* what;
        std::function<bool(HeadlessMainWindow&)> act;
        bool sent;
    };
    const std::vector<Step> steps = {
        {"Ctrl+N, enabled", [](HeadlessMainWindow& w) { return w.pressKey(gui::Key::N, gui::Ctrl); }, true},
        {"Ctrl+S, grayed", [](HeadlessMainWindow& w) { return w.pressKey(gui::Key::S, gui::Ctrl); }, false},
        {"F10, grayed in a nested pop-up", [](HeadlessMainWindow& w) { return w.pressKey(gui::Key::F10); }, false},
        {"F1, no menu item", [](HeadlessMainWindow& w) { return w.pressKey(gui::Key::F1); }, true},
        {"N without Ctrl", [](HeadlessMainWindow& w) { return w.pressKey(gui::Key::N); }, false},
        {"Save clicked, grayed", [](HeadlessMainWindow& w) { return w.clickMenu(kSave); }, false},
        {"enable Save and Play",
         [](HeadlessMainWindow& w) {
             // Steps that only change enablement send nothing, so they return false.
             w.setMenuItemEnabled(kSave, true);
             w.setMenuItemEnabled(kPlay, true);
             return false;
         },
         false},
        {"Ctrl+S, enabled", [](HeadlessMainWindow& w) { return w.pressKey(gui::Key::S, gui::Ctrl); }, true},
        {"Play clicked", [](HeadlessMainWindow& w) { return w.clickMenu(kPlay); }, true},
        {"gray New",
         [](HeadlessMainWindow& w) {
             w.setMenuItemEnabled(kNew, false);
             return false;
         },
         false},
        {"Ctrl+N, grayed", [](HeadlessMainWindow& w) { return w.pressKey(gui::Key::N, gui::Ctrl); }, false},
    };
    for (const Step& step : steps) EXPECT_EQ(step.act(window()), step.sent) << step.what;
    // Only the four steps expected to send produce commands, in order: New, Help, Save, Play.
    EXPECT_EQ(proc.events,
              (std::vector<std::string>{"create", "command 10", "command 13", "command 11", "command 12"}));
    EXPECT_FALSE(created->isMenuItemEnabled(kNew));
    EXPECT_TRUE(created->isMenuItemEnabled(kSave));
    // An unknown id reports as disabled, but clicking it throws.
    EXPECT_FALSE(created->isMenuItemEnabled(kHidden)) << "no such item";
    EXPECT_THROW(window().clickMenu(kHidden), std::logic_error);
}

TEST_F(HeadlessWindow, TheLoopRunsItsScriptAndGivesTheQuitCode) {
    // The script runs inside `runMessageLoop`, after the window has been shown and painted.
    backend.scriptMainWindow([](HeadlessMainWindow& w) {
        w.clickMenu(kNew);
        w.clickCloseBox();  // the default close destroys, which quits
    });
    created->show();
    EXPECT_EQ(created->runMessageLoop(), 5);
    EXPECT_TRUE(window().isDestroyed());
    EXPECT_EQ(window().quitCode(), 5);
    EXPECT_EQ(proc.events, (std::vector<std::string>{"create", "paint 640x310", "command 10", "destroy"}));
    // Once the window is destroyed, further input throws.
    EXPECT_THROW(window().pressKey(gui::Key::N, gui::Ctrl), std::logic_error) << "the window is gone";
}

TEST_F(HeadlessWindow, TimersFireOnlyWhileSet) {
    // Timers are kept as id to interval; killing 4 leaves only 3.
    window().setTimer(3, 500);
    window().setTimer(4, 250);
    window().killTimer(4);
    EXPECT_EQ(window().timers(), (std::map<int, int>{{3, 500}}));
    proc.events.clear();
    EXPECT_TRUE(window().fireTimer(3));
    // A killed timer reports that it did not fire and logs nothing.
    EXPECT_FALSE(window().fireTimer(4));
    // Destroying clears every timer and still calls `onDestroy`.
    window().destroy();
    EXPECT_TRUE(window().timers().empty());
    EXPECT_EQ(proc.events, (std::vector<std::string>{"timer 3", "destroy"}));
}

}  // namespace
}  // namespace vnk::headless
