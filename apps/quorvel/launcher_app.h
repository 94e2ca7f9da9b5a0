#pragma once

#include "platform/framework/win_app.h"

#include <string>
#include <vector>

namespace vnk::quorvel {

// The launcher program: runs the main dialog, then ends.
class CLauncherApp : public framework::CWinApp {
public:
    bool InitInstance() override;

    // Theme packages named on the command line, installed as the dialog opens.
    std::vector<std::string> m_packagesToInstall;
};

}  // namespace vnk::quorvel
