#pragma once

#include "platform/framework/win_app.h"

namespace vnk::launcher {

// The launcher program: runs the main dialog, then ends.
class CLauncherApp : public platform::CWinApp {
public:
    bool InitInstance() override;
};

}  // namespace vnk::launcher
