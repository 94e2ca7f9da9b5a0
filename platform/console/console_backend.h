#pragma once

#include "platform/gui/backend.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vnk::console {

// For command-line tools over the editor's core: message boxes become lines
// on standard error, questions take a fixed answer (No unless told), and
// there are no windows, dialogs or file choosers. Installs itself while it lives.
class ConsoleBackend : public gui::Backend {
public:
    explicit ConsoleBackend(std::FILE* out = stderr);
    ~ConsoleBackend() override;
    ConsoleBackend(const ConsoleBackend&) = delete;
    ConsoleBackend& operator=(const ConsoleBackend&) = delete;

    void setQuestionAnswer(gui::Answer answer) { questionAnswer_ = answer; }
    // How many boxes were shown: the editor's core speaks only to report
    // trouble or to ask, so a tool can exit non-zero on any.
    int messageCount() const { return messageCount_; }

    gui::Answer messageBox(const gui::MessageBoxRequest& request) override;
    std::unique_ptr<gui::MainWindow> createMainWindow(const gui::MainWindowDesc& desc,
                                                      gui::MainWindowProc& proc) override;
    int runDialog(const gui::DialogTemplate& dialogTemplate, gui::Window* owner, gui::DialogProc& proc) override;
    std::optional<std::string> askOpenFileName(gui::Window* owner, const gui::FileFilter& filter,
                                               const std::string& startFolder, const std::string& initialName) override;
    // No dialogs from a tool: cancelled.
    std::optional<raster::Rgb32> askColor(gui::Window* owner, raster::Rgb32 initial) override;
    void showHelp(gui::Window* owner, const std::string& helpFile) override;
    void shellOpen(gui::Window* owner, const std::string& target) override;
    // No child programs from a tool.
    int spawnAndWait(const std::string& program, const std::vector<std::string>& args) override;
    // A tool has no window's thread to come back to: the task runs where it is posted.
    void postToWindowThread(std::function<void()> task) override;

private:
    std::FILE* out_;
    gui::Answer questionAnswer_ = gui::Answer::No;
    int messageCount_ = 0;
};

}  // namespace vnk::console
