#pragma once

#include "platform/framework/win_app.h"

#include <string>
#include <vector>

namespace vnk::theme {
class ThemeChecker;
}

namespace vnk::quorvel {

// The launcher program: runs the main dialog, then ends. The checker (with
// the media judge and the picture codec) comes from the program.
class CLauncherApp : public framework::CWinApp {
public:
    explicit CLauncherApp(theme::ThemeChecker& checker) : checker_(checker) {}
    bool InitInstance() override;

    // Theme packages named on the command line, installed as the dialog opens.
    std::vector<std::string> m_packagesToInstall;

private:
    theme::ThemeChecker& checker_;
};

}  // namespace vnk::quorvel
