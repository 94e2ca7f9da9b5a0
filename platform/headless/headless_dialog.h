#pragma once

#include "platform/gui/dialog.h"

#include <condition_variable>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

namespace vnk::headless {

struct RecordedDialog;

// One running dialog without a screen: the template's controls with their
// state, the classic key rules and the notifications a real dialog sends.
// The user's side (user*) is what a DialogScript drives through DialogDriver.
class HeadlessDialog : public gui::Dialog {
public:
    // What happens is written into records[index], read back by the test. It is
    // held by index because nested dialogs append to the records while this runs.
    HeadlessDialog(const gui::DialogTemplate& dialogTemplate, gui::DialogProc& proc,
                   std::vector<RecordedDialog>& records, std::size_t index);
    ~HeadlessDialog() override;
    HeadlessDialog(const HeadlessDialog&) = delete;
    HeadlessDialog& operator=(const HeadlessDialog&) = delete;

    // onInit, then the focus on the first tab stop when it asks for that.
    void init();
    // Writes each control's text into the record once the dialog is over.
    void finish();
    bool ended() const { return ended_; }
    int result() const { return result_; }

    // --- the user -----------------------------------------------------------------
    void userType(int id, std::string_view text);
    void userClick(int id);
    void userPressEnter();
    void userPressTab();
    void userPressEscape();
    void userCloseBox();
    void userFocus(int id);
    void userSelect(int id, int position);
    void userDoubleClick(int id, int position);
    void userSysCommand(int id);
    void userDropFiles(const std::vector<std::string>& paths);
    // Each timer set fires once, in order of id; false when none is set.
    bool fireTimers();
    void userResize(int width, int height);
    void userPressKeys(std::string_view keys);
    // Commands other threads sent: delivered now, or once one has come.
    int deliverPosts();
    int waitForPosts(int seconds);
    std::vector<std::string> listItems(int id) const;
    std::vector<std::string> systemMenu() const;
    const std::string& icon() const { return icon_; }

    // --- Dialog -------------------------------------------------------------------
    std::string text(int id) const override;
    void setText(int id, std::string_view text) override;
    void setFocus(int id) override;
    int focusedId() const override;
    void enable(int id, bool enabled) override;
    bool isEnabled(int id) const override;
    void setDefaultButton(int id) override;
    void setAccessibleName(int id, std::string_view name) override;
    std::string accessibleName(int id) const override;
    bool isChecked(int id) const override;
    void setChecked(int id, bool checked) override;
    void setFillColor(int id, raster::Rgb32 color) override;
    std::optional<raster::Rgb32> fillColor(int id) const override;
    void setPicture(int id, const raster::Surface& picture) override;
    const raster::Surface* picture(int id) const override;
    int listAdd(int id, std::string_view text) override;
    std::vector<int> listAddMany(int id, std::span<const std::string> texts) override;
    void listDelete(int id, int position) override;
    void listSelect(int id, int position) override;
    int listSelection(int id) const override;
    int listCount(int id) const override;
    std::string listText(int id, int position) const override;
    unsigned userActions() const override { return userActions_; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void resize(int width, int height) override;
    std::shared_ptr<gui::CommandPost> commandPost() override;
    void end(int result) override;
    void setVisible(bool visible) override;
    bool isVisible() const override { return visible_; }
    bool isMinimized() const override { return false; }
    void appendSystemMenuItem(std::string_view text, int id) override;
    void setIcon(std::string_view imageName) override;
    void acceptDroppedFiles(bool accept) override { acceptsDrops_ = accept; }
    void setTimer(int id, unsigned milliseconds) override;
    void killTimer(int id) override;

private:
    struct Control {
        gui::ControlTemplate desc;
        std::string text;
        bool checked = false;
        bool enabled = true;
        std::vector<std::string> items;
        int selection = -1;
        std::optional<raster::Rgb32> fill;
        std::optional<raster::Surface> picture;
        std::string accessibleName;
        int labelIndex = -1;  // the static text the name follows
        bool namedByText = false;  // the name follows the control's own text
    };
    struct SystemMenuItem {
        std::string text;
        int id = 0;
    };

    Control& control(int id);
    const Control& control(int id) const;
    Control* findControl(int id);
    Control& listControl(int id);
    const Control& listControl(int id) const;
    Control& pictureControl(int id);
    void pressButton(int id, const char* key);
    int indexOf(const Control& c) const;
    void expectOpen(const char* action);
    bool isTabStop(const Control& c) const;
    void moveFocus(int index);
    void checkRadio(Control& radio);
    bool isGroupEntry(int index) const;
    void send(int id, int notification);
    void refuse(std::string what);
    RecordedDialog& record();

    // Commands sent from other threads, waiting for the script to let them in.
    struct Posted {
        std::mutex lock;
        std::condition_variable arrived;
        std::vector<std::pair<int, int>> commands;
    };

    std::string name_;
    bool hasSystemMenu_;
    bool resizable_;
    int minWidth_, minHeight_;
    int width_, height_;
    std::vector<gui::DialogKey> keys_;
    std::shared_ptr<Posted> posted_ = std::make_shared<Posted>();
    std::shared_ptr<gui::CommandPost> post_;
    gui::DialogProc& proc_;
    std::vector<RecordedDialog>& records_;
    std::size_t recordIndex_;
    std::vector<Control> controls_;
    std::vector<SystemMenuItem> systemMenu_;
    std::map<int, unsigned> timers_;
    std::string icon_;
    int defaultButton_ = -1;  // id; -1: none
    int focus_ = -1;     // index into controls_
    int notified_ = -1;  // the control last told it has the focus
    unsigned focusMoves_ = 0;
    unsigned userActions_ = 0;
    bool visible_ = true;
    bool acceptsDrops_ = false;
    bool ended_ = false;
    int result_ = 0;
};

// The name a notification code goes by in the dialog's log.
std::string notificationName(int notification);

}  // namespace vnk::headless
