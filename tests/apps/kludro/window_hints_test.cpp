// The game's window on a real X server (Xvfb): the smallest size it may take
// is in the hints the window manager reads, from the first frame on and after
// the screen mode was switched there and back.
#include "tests/apps/kludro/program_fixture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <future>
#include <optional>

namespace vnk::kludro {
namespace {

// An X server of the test's own, on a display number it picks itself.
class XServer {
public:
    XServer() {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // The number and a line's end, perhaps in two writes; the pipe stays
        // open, as the server takes a closed one for a failure.
        reader_ = fds[0];
        std::string number;
        char c = 0;
        while (::read(reader_, &c, 1) == 1 && c != '\n') number += c;
        if (!number.empty()) display_ = ":" + number;
    }
    ~XServer() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        if (reader_ >= 0) ::close(reader_);
    }
    const std::string& display() const { return display_; }

private:
    pid_t pid_ = -1;
    int reader_ = -1;
    std::string display_;
};

std::optional<Window> windowNamed(Display* display, Window under, const std::string& name) {
    char* title = nullptr;
    if (XFetchName(display, under, &title) && title) {
        const bool found = name == title;
        XFree(title);
        if (found) return under;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return std::nullopt;
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !found; ++i) found = windowNamed(display, children[i], name);
    if (children) XFree(children);
    return found;
}

TEST_F(KludroProgramTest, TheSmallestWindowIsInTheHintsTheWindowManagerReads) {
    ASSERT_TRUE(made);
    const XServer server;
    ASSERT_FALSE(server.display().empty()) << "Xvfb did not start";
    writeFile("VNK.cfg", "fullscreen false\nwin_width 640\nwin_height 480\naudio false\n");
    // Full screen and back: the window may be made anew on the way.
    writeFile("play.txt", "60 switch-screen\n90 switch-screen\n240 end\n");
    auto game = std::async(std::launch::async, [&] {
        return run("themes/Aurora",
                   {{"KLUDRO_SCRIPT", "play.txt"}, {"DISPLAY", server.display()}, {"SDL_VIDEODRIVER", "x11"}});
    });
    Display* display = XOpenDisplay(server.display().c_str());
    ASSERT_NE(display, nullptr);
    // From the moment the window holds a minimum (it is made a moment before
    // it gets one), every look finds 320 x 240 there.
    int looks = 0, kept = 0;
    while (game.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
        const std::optional<Window> window = windowNamed(display, DefaultRootWindow(display), "Kludro");
        XSizeHints hints{};
        long supplied = 0;
        if (!window || !XGetWMNormalHints(display, *window, &hints, &supplied)) continue;
        ++looks;
        if (kept == 0 && !(hints.flags & PMinSize)) continue;
        ++kept;
        ASSERT_TRUE(hints.flags & PMinSize) << "look " << looks;
        EXPECT_EQ(hints.min_width, 320);
        EXPECT_EQ(hints.min_height, 240);
    }
    XCloseDisplay(display);
    EXPECT_EQ(game.get().code, 1);
    EXPECT_GT(kept, 10) << "of " << looks << " looks";
}

}  // namespace
}  // namespace vnk::kludro
