#include "platform/gui/backend.h"

#include "base/process.h"
#include "platform/gui/shell.h"

#include <cstdio>
#include <cstdlib>

namespace vnk::gui {

namespace {
Backend* g_backend = nullptr;
}

Backend& backend() {
    if (!g_backend) {
        std::fputs("vnk: no platform backend installed\n", stderr);
        std::abort();
    }
    return *g_backend;
}

Backend::Backend() : previous_(g_backend) { g_backend = this; }

Backend::~Backend() { g_backend = previous_; }

int Backend::spawnAndWait(const std::string& program, const std::vector<std::string>& args) {
    return base::spawnAndWaitNow(program, args);
}

void Backend::showHelpPage(Window* owner, const std::string& helpFile, const std::string&) { showHelp(owner, helpFile); }

std::optional<std::string> Backend::askSaveFileName(Window*, const FileFilter&, const std::string&,
                                                    const std::string&) {
    return std::nullopt;
}

Answer messageBox(const MessageBoxRequest& request) { return backend().messageBox(request); }

std::unique_ptr<MainWindow> createMainWindow(const MainWindowDesc& desc, MainWindowProc& proc) {
    return backend().createMainWindow(desc, proc);
}

int runDialog(const DialogTemplate& dialogTemplate, Window* owner, DialogProc& proc) {
    return backend().runDialog(dialogTemplate, owner, proc);
}

void showHelp(Window* owner, const std::string& helpFile) { backend().showHelp(owner, helpFile); }
void showHelp(Window* owner, const std::string& helpFile, const std::string& page) {
    backend().showHelpPage(owner, helpFile, page);
}
void shellOpen(Window* owner, const std::string& target) { backend().shellOpen(owner, target); }

int spawnAndWait(const std::string& program, const std::vector<std::string>& args) {
    return backend().spawnAndWait(program, args);
}

}  // namespace vnk::gui
