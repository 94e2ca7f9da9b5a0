#pragma once

#include "platform/gui/backend.h"

#include "platform/qt/qt_help_viewer.h"

#include <QPointer>

namespace vnk::platform::qt {


// The platform on a real desktop: Qt 6 Widgets. Needs a QApplication.
class QtBackend : public Backend {
public:
    QtBackend() = default;
    ~QtBackend() override;

    Answer messageBox(const MessageBoxRequest& request) override;
    std::unique_ptr<MainWindow> createMainWindow(const MainWindowDesc& desc, MainWindowProc& proc) override;
    int runDialog(const DialogTemplate& dialogTemplate, Window* owner, DialogProc& proc) override;
    std::optional<std::string> askSaveFileName(Window* owner, const FileFilter& filter,
                                               const std::string& startFolder,
                                               const std::string& initialName) override;
    std::optional<std::string> askOpenFileName(Window* owner, const FileFilter& filter,
                                               const std::string& startFolder,
                                               const std::string& initialName) override;
    std::optional<Rgb32> askColor(Window* owner, Rgb32 initial) override;
    // Not modal: the help window stays open beside the program, one at a time.
    void showHelp(Window* owner, const std::string& helpFile) override;
    void shellOpen(Window* owner, const std::string& target) override;

    HelpViewer* helpViewer() const { return helpViewer_.data(); }

private:
    QPointer<HelpViewer> helpViewer_;
};

}  // namespace vnk::platform::qt
