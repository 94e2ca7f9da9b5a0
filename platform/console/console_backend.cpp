#include "platform/console/console_backend.h"

namespace vnk::platform {

ConsoleBackend::ConsoleBackend(std::FILE* out) : out_(out) {}

ConsoleBackend::~ConsoleBackend() = default;

Answer ConsoleBackend::messageBox(const MessageBoxRequest& request) {
    ++messageCount_;
    std::fprintf(out_, "%s\n", request.text.c_str());
    return request.buttons == Buttons::YesNo ? questionAnswer_ : Answer::Ok;
}

std::unique_ptr<MainWindow> ConsoleBackend::createMainWindow(const MainWindowDesc&, MainWindowProc&) {
    return nullptr;
}

int ConsoleBackend::runDialog(const DialogTemplate&, Window*, DialogProc&) { return -1; }

std::optional<std::string> ConsoleBackend::askOpenFileName(Window*, const FileFilter&, const std::string&,
                                                           const std::string&) {
    return std::nullopt;
}

std::optional<Rgb32> ConsoleBackend::askColor(Window*, Rgb32) { return std::nullopt; }

void ConsoleBackend::showHelp(Window*, const std::string&) {}

void ConsoleBackend::shellOpen(Window*, const std::string&) {}

int ConsoleBackend::spawnAndWait(const std::string&, const std::vector<std::string>&) { return -1; }

}  // namespace vnk::platform
