#pragma once

#include "platform/framework/message_map.h"
#include "platform/gui/dialog.h"
#include "platform/gui/dialog_template.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::framework {

class CDataExchange;

enum ShowCommand { SW_HIDE = 0, SW_SHOW = 5 };

// The dialog's system menu; its items reach OnSysCommand.
class SystemMenu {
public:
    explicit SystemMenu(gui::Dialog& dialog) : dialog_(dialog) {}
    void AppendSeparator() { dialog_.appendSystemMenuItem("", 0); }
    void AppendItem(std::string_view text, int id) { dialog_.appendSystemMenuItem(text, id); }

private:
    gui::Dialog& dialog_;
};

// A dialog class: a template, data exchange between members and controls,
// and a message map from control notifications to member handlers.
class CDialog : public gui::DialogProc {
public:
    // parent nullptr: the application's main dialog owns it while it runs.
    // The template is kept by reference, so it must outlive the dialog: a
    // temporary would be gone before DoModal.
    CDialog(const gui::DialogTemplate& dialogTemplate, gui::Window* parent = nullptr);
    CDialog(gui::DialogTemplate&&, gui::Window* = nullptr) = delete;
    ~CDialog() override;
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    // Runs the dialog modally; gives the value passed to EndDialog.
    int DoModal();
    void EndDialog(int result);

    // saveAndValidate true: controls into members, false: members into
    // controls. Gives false when a control holds something its member cannot take.
    bool UpdateData(bool saveAndValidate = true);

    void ShowWindow(ShowCommand command);
    bool IsWindowVisible() const;
    bool IsIconic() const;

    // Nothing when the dialog has no system menu or is not running.
    SystemMenu* GetSystemMenu();
    void SetIcon(std::string_view imageName, bool bigIcon);
    // Files dropped on the dialog reach OnDropFiles while this is on.
    void DragAcceptFiles(bool accept = true);

    const gui::DialogTemplate& dialogTemplate() const { return template_; }
    // The running dialog, or nullptr outside DoModal.
    gui::Dialog* running() const { return running_; }
    gui::Dialog& controls();  // the running dialog; only valid inside DoModal

protected:
    virtual bool OnInitDialog();  // exchanges members into the controls
    virtual void DoDataExchange(CDataExchange*) {}
    virtual void OnOK();      // take the controls over, then end with 1
    virtual void OnCancel();  // end with 2
    virtual void OnSysCommand(int id);
    virtual void OnDropFiles(const std::vector<std::string>& /*paths*/) {}
    virtual void OnSize(int /*width*/, int /*height*/) {}
    virtual void OnDestroy() {}  // ended; the controls are still there to read
    virtual std::span<const CommandEntry> messageMap() const { return {}; }

private:
    friend class CDataExchange;

    bool onInit(gui::Dialog& dialog) override;
    void onCommand(gui::Dialog& dialog, int id, int notification) override;
    void onSysCommand(gui::Dialog& dialog, int id) override;
    void onDropFiles(gui::Dialog& dialog, const std::vector<std::string>& paths) override;
    void onSize(gui::Dialog& dialog, int width, int height) override;
    void onDestroy(gui::Dialog& dialog) override;

    const gui::DialogTemplate& template_;
    gui::Window* parent_ = nullptr;
    gui::Dialog* running_ = nullptr;
    std::optional<SystemMenu> systemMenu_;
    bool reportingFailure_ = false;  // a data-exchange prompt is on screen
    // The control whose failed exchange was last reported, and in which user
    // action: a click on OK first takes the focus from the box, which reports
    // it, and the click itself must not bring the same prompt again.
    struct ReportedFailure {
        int id = 0;
        unsigned action = 0;
    };
    std::optional<ReportedFailure> reportedFailure_;
};

}  // namespace vnk::framework
