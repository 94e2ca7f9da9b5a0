#pragma once

#include "platform/gui/dialog.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/main_window.h"
#include "platform/gui/message_box.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vnk::gui {

// What differs between a real desktop and a test: everything a user sees or
// answers. Files, the random source and the sorting rules are shared.
// Every backend installs itself as the program-wide one while it lives, and
// gives the place back to the one it replaced when it goes, so backends made
// one inside another's lifetime nest.
class Backend {
public:
    Backend();
    virtual ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;


    virtual Answer messageBox(const MessageBoxRequest& request) = 0;
    virtual std::unique_ptr<MainWindow> createMainWindow(const MainWindowDesc& desc, MainWindowProc& proc) = 0;
    virtual int runDialog(const DialogTemplate& dialogTemplate, Window* owner, DialogProc& proc) = 0;

    // Shows the open-file dialog in startFolder with initialName filled in;
    // gives the absolute path the user accepted. Existence and the current
    // directory are handled by chooseFileToOpen.
    virtual std::optional<std::string> askOpenFileName(Window* owner, const FileFilter& filter,
                                                       const std::string& startFolder,
                                                       const std::string& initialName) = 0;

    // Shows the save-file dialog; gives the absolute path the user accepted
    // (the dialog has asked before replacing a file). Default: cancelled.
    virtual std::optional<std::string> askSaveFileName(Window* owner, const FileFilter& filter,
                                                       const std::string& startFolder,
                                                       const std::string& initialName);
    // The desktop's colour dialog, starting at `initial`; the colour accepted,
    // or nothing when cancelled.
    virtual std::optional<raster::Rgb32> askColor(Window* owner, raster::Rgb32 initial) = 0;

    virtual void showHelp(Window* owner, const std::string& helpFile) = 0;
    // The help file's page as the program made it (`page`, HTML), its links
    // still next to the file. Default: the file as it stands.
    virtual void showHelpPage(Window* owner, const std::string& helpFile, const std::string& page);
    virtual void shellOpen(Window* owner, const std::string& target) = 0;

    // Default: the real spawn.
    virtual int spawnAndWait(const std::string& program, const std::vector<std::string>& args);

    // Runs `task` on the window's thread, from its message loop or a running
    // dialog's, after what is already waiting there. Callable from any thread.
    virtual void postToWindowThread(std::function<void()> task) = 0;
    // A piece of BackgroundWork began on the window's thread; it posts once when it ends.
    virtual void workStarted() {}
    // See busy_work.h. Default (no window at all): the work runs on a thread
    // of its own and the calling thread serves its calls until it ends.
    virtual void runBusy(Window* owner, const std::string& what, const std::function<void()>& work);
    virtual void onWindowThread(const std::function<void()>& call);

protected:
    // The busy work's calls for the window's thread, served by the default
    // runBusy; a backend with an event loop of its own serves them there.
    class WindowThreadCalls;
    WindowThreadCalls* busyCalls_ = nullptr;
    std::thread::id windowThread_;  // the thread that made the backend

private:
    Backend* previous_;
};

// The program-wide backend: the one made last and still alive.
Backend& backend();

// base::spawnAndWaitNow through the installed backend, which a test scripts.
int spawnAndWait(const std::string& program, const std::vector<std::string>& args);

}  // namespace vnk::gui
