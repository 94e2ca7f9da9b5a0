// mediajudge PARENT: the kit's judge of music and sounds. The programs start
// it (never a fork of themselves) and hand it every music and sound file of a
// theme on its standard input; it loads each with the game's player as the
// game does, within the game's memory and time bounds, and answers one line
// a file on its standard output (core/theme/judge_protocol.h). It dies with
// the program PARENT that started it.
#include "apps/mediajudge/judge_loop.h"

#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

int main(int argc, char** argv) {
    // Killed when its caller goes, whatever it is doing then; a caller gone
    // already before this line is seen by its number.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (argc != 2 || std::atol(argv[1]) != static_cast<long>(::getppid())) return 2;
    // It needs no desktop: without these SDL would reach for the session bus,
    // and with a display and no bus start dbus-launch.
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
    ::setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/vornak-theme-kit", 1);
    return vnk::mediajudge::judgeRequests(0, 1);
}
