#pragma once

#include "platform/framework/cdialog.h"

namespace vnk::launcher {

// The about box, offered from the main dialog's system menu.
class CAboutDlg : public platform::CDialog {
public:
    explicit CAboutDlg(platform::Window* parent = nullptr);
};

}  // namespace vnk::launcher
