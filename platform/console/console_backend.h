#pragma once

#include "platform/gui/backend.h"

#include <cstdio>
#include <string>
#include <vector>

namespace vnk::platform {

// For command-line tools over the editor's core: message boxes become lines
// on standard error, questions take a fixed answer (No unless told), and
// there are no windows, dialogs or file choosers. Installs itself while it lives.
class ConsoleBackend : public Backend {
public:
    explicit ConsoleBackend(std::FILE* out = stderr);
    ~ConsoleBackend() override;
    ConsoleBackend(const ConsoleBackend&) = delete;
    ConsoleBackend& operator=(const ConsoleBackend&) = delete;

    void setQuestionAnswer(Answer answer) { questionAnswer_ = answer; }
    // How many boxes were shown: the editor's core speaks only to report
    // trouble or to ask, so a tool can exit non-zero on any.
    int messageCount() const { return messageCount_; }

    Answer messageBox(const MessageBoxRequest& request) override;
    std::unique_ptr<MainWindow> createMainWindow(const MainWindowDesc& desc, MainWindowProc& proc) override;
    int runDialog(const DialogTemplate& dialogTemplate, Window* owner, DialogProc& proc) override;
    std::optional<std::string> askOpenFileName(Window* owner, const FileFilter& filter,
                                               const std::string& startFolder,
                                               const std::string& initialName) override;
    // No dialogs from a tool: cancelled.
    std::optional<Rgb32> askColor(Window* owner, Rgb32 initial) override;
    void showHelp(Window* owner, const std::string& helpFile) override;
    void shellOpen(Window* owner, const std::string& target) override;
    // No child programs from a tool.
    int spawnAndWait(const std::string& program, const std::vector<std::string>& args) override;

private:
    std::FILE* out_;
    Answer questionAnswer_ = Answer::No;
    int messageCount_ = 0;
};

}  // namespace vnk::platform
