#include "platform/framework/win_app.h"

#include "base/files.h"

namespace vnk::framework {

namespace {
CWinApp* g_app = nullptr;
}

CWinApp::CWinApp() { g_app = this; }

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

int CWinApp::Run(std::string_view argv0) {
    g_app = this;
    if (m_pszAppName.empty()) m_pszAppName = appNameFromPath(argv0);
    // A dialog program has no message loop of its own to run: whatever
    // InitInstance gives, the program ends after it.
    InitInstance();
    return ExitInstance();
}

CWinApp* AfxGetApp() { return g_app; }

std::string appName() { return g_app ? g_app->m_pszAppName : std::string(); }

std::string appNameFromPath(std::string_view argv0) {
    std::string name = base::baseName(std::string(argv0));
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

gui::Answer appMessageBox(gui::Window* owner, std::string_view text, gui::Icon icon) {
    return gui::messageBox(owner, text, appName(), icon, gui::Buttons::Ok);
}

}  // namespace vnk::framework
