#include "platform/framework/win_app.h"

namespace vnk::platform {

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
    if (!InitInstance()) return ExitInstance();
    // A dialog program has no message loop of its own to run.
    return ExitInstance();
}

CWinApp* AfxGetApp() { return g_app; }

std::string appName() { return g_app ? g_app->m_pszAppName : std::string(); }

std::string appNameFromPath(std::string_view argv0) {
    const std::size_t slash = argv0.find_last_of('/');
    std::string_view name = slash == std::string_view::npos ? argv0 : argv0.substr(slash + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string_view::npos && dot > 0) name = name.substr(0, dot);
    return std::string(name);
}

Answer appMessageBox(Window* owner, std::string_view text, Icon icon) {
    return messageBox(owner, text, appName(), icon, Buttons::Ok);
}

}  // namespace vnk::platform
