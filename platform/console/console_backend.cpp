/*
 * messageBox prints each box's text as one line to the stream given at construction, counts it,
 * and answers YesNo questions with the set answer and anything else with Ok. Each window, dialog,
 * chooser, help, open and spawn request does nothing and reports null, -1 or no choice.
 */
#include "platform/console/console_backend.h"

namespace vnk::console {

ConsoleBackend::ConsoleBackend(std::FILE* out) : out_(out) {}

ConsoleBackend::~ConsoleBackend() = default;

gui::Answer ConsoleBackend::messageBox(const gui::MessageBoxRequest& request) {
    ++messageCount_;
    std::fprintf(out_, "%s\n", request.text.c_str());
    return request.buttons == gui::Buttons::YesNo ? questionAnswer_ : gui::Answer::Ok;
}

std::unique_ptr<gui::MainWindow> ConsoleBackend::createMainWindow(const gui::MainWindowDesc&, gui::MainWindowProc&) {
    return nullptr;
}

int ConsoleBackend::runDialog(const gui::DialogTemplate&, gui::Window*, gui::DialogProc&) { return -1; }

std::optional<std::string> ConsoleBackend::askOpenFileName(gui::Window*, const gui::FileFilter&, const std::string&,
                                                           const std::string&) {
    return std::nullopt;
}

std::optional<raster::Rgb32> ConsoleBackend::askColor(gui::Window*, raster::Rgb32) { return std::nullopt; }

void ConsoleBackend::showHelp(gui::Window*, const std::string&) {}

void ConsoleBackend::shellOpen(gui::Window*, const std::string&) {}

int ConsoleBackend::spawnAndWait(const std::string&, const std::vector<std::string>&) { return -1; }

// The task runs to its end on the caller's thread before this returns.
void ConsoleBackend::postToWindowThread(std::function<void()> task) { task(); }

}  // namespace vnk::console
