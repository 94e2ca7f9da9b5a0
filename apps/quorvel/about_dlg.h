#pragma once

#include "platform/framework/cdialog.h"

namespace vnk::quorvel {

// The about box, offered from the main dialog's system menu.
class CAboutDlg : public framework::CDialog {
public:
    explicit CAboutDlg(gui::Window* parent = nullptr);
};

}  // namespace vnk::quorvel
