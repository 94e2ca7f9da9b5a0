#pragma once

#include "platform/gui/message_box.h"

#include <string>
#include <string_view>

namespace vnk::gui {
class Window;
}

namespace vnk::framework {

class CDialog;

// The application object of a dialog program: Run names the application
// after its program file and hands over to InitInstance.
class CWinApp {
public:
    CWinApp();
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Gives false to end the program at once; a dialog program runs its
    // main dialog in here and then gives false.
    virtual bool InitInstance() { return true; }
    virtual int ExitInstance() { return 0; }

    // argv0: the program's own path; its file name without extension names
    // the application. Gives the program's exit code.
    int Run(std::string_view argv0);

    std::string m_pszAppName;
    CDialog* m_pMainWnd = nullptr;
};

// The running application, or nullptr.
CWinApp* AfxGetApp();

// The application's name; "" before Run.
std::string appName();

// The program file's name without folder and extension.
std::string appNameFromPath(std::string_view argv0);

// A message box with the application's name as caption and an OK button.
gui::Answer appMessageBox(gui::Window* owner, std::string_view text, gui::Icon icon);

}  // namespace vnk::framework
