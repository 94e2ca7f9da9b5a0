// FailureBox CAPTION TEXT: the box a start command shows when its program
// cannot be started and nobody reads its standard error (started from a
// desktop menu). The kit's own error box, on the Qt backend; the exit code is
// the command's, 127, whatever happens.
#include "platform/gui/message_box.h"
#include "platform/qt/qt_program.h"

#include <cstdlib>

namespace {

constexpr int kCannotStart = 127;

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    // Without a screen the toolkit would end the program itself.
    if (argc != 3 || !hasDisplay()) return kCannotStart;
    const std::string caption = argv[1];
    const std::string text = argv[2];
    vnk::qt::runQtProgram(argc, argv, [&] {
        vnk::gui::messageBox(nullptr, text, caption, vnk::gui::Icon::Error, vnk::gui::Buttons::Ok);
        return 0;
    });
    return kCannotStart;
}
