#pragma once

#include "platform/gui/backend.h"

#include "platform/qt/qt_help_viewer.h"

#include <QPointer>

namespace vnk::qt {

// The platform on a real desktop: Qt 6 Widgets. Needs a QApplication.
class QtBackend : public gui::Backend {
public:
    QtBackend() = default;
    ~QtBackend() override;

    gui::Answer messageBox(const gui::MessageBoxRequest& request) override;
    std::unique_ptr<gui::MainWindow> createMainWindow(const gui::MainWindowDesc& desc,
                                                      gui::MainWindowProc& proc) override;
    int runDialog(const gui::DialogTemplate& dialogTemplate, gui::Window* owner, gui::DialogProc& proc) override;
    std::optional<std::string> askSaveFileName(gui::Window* owner, const gui::FileFilter& filter,
                                               const std::string& startFolder, const std::string& initialName) override;
    std::optional<std::string> askOpenFileName(gui::Window* owner, const gui::FileFilter& filter,
                                               const std::string& startFolder, const std::string& initialName) override;
    std::optional<raster::Rgb32> askColor(gui::Window* owner, raster::Rgb32 initial) override;
    // Not modal: the help window stays open beside the program, one at a time.
    void showHelp(gui::Window* owner, const std::string& helpFile) override;
    void showHelpPage(gui::Window* owner, const std::string& helpFile, const std::string& page) override;
    void shellOpen(gui::Window* owner, const std::string& target) override;
    void postToWindowThread(std::function<void()> task) override;
    // The work on a thread of its own; meanwhile the window paints, input
    // waits, the cursor is busy and a progress box shows after half a second.
    void runBusy(gui::Window* owner, const std::string& what, const std::function<void()>& work) override;
    void onWindowThread(const std::function<void()>& call) override;

    HelpViewer* helpViewer() const { return helpViewer_.data(); }

private:
    QPointer<HelpViewer> helpViewer_;
};

}  // namespace vnk::qt
