#pragma once

#include "platform/gui/main_window.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::headless {

class HeadlessBackend;

struct DrawnText {
    int x = 0;
    int y = 0;
    std::string text;
};

struct DescribedPicture {
    raster::Rect area;
    std::string name;
    std::string description;
};

// The main window without a screen: a client-area picture that blits and
// fills really change, and a list of text lines that fills erase.
class HeadlessMainWindow : public gui::MainWindow {
public:
    HeadlessMainWindow(HeadlessBackend& backend, const gui::MainWindowDesc& desc, gui::MainWindowProc& proc);
    ~HeadlessMainWindow() override;

    // --- the user -------------------------------------------------------------
    // The shortcut's command, sent only while its menu item is enabled (or it
    // has none). Gives whether a command was sent.
    bool pressKey(gui::Key key, unsigned modifiers = gui::NoModifier);
    // A menu item's command; a grayed item does nothing. Gives whether it was sent.
    bool clickMenu(int id);
    void clickCloseBox();
    // A paint message for a rectangle: erased to white, then onPaint.
    void invalidate(const raster::Rect& area);
    // The message loop's turn for a timer: onTimer, only while the timer is set.
    // Gives whether it was sent.
    bool fireTimer(int id);
    // Files dropped from the desktop: onFilesDropped, only when the window
    // takes drops. Gives whether it did.
    bool dropFiles(const std::vector<std::string>& paths);

    // --- reading back -----------------------------------------------------------
    const gui::MainWindowDesc& desc() const { return desc_; }
    const raster::Surface& client() const { return client_; }
    // Text lines drawn and not painted over since, in drawing order. A fill
    // erases the lines that start inside it; a line drawn at the same place
    // as an earlier one paints over it.
    const std::vector<DrawnText>& texts() const { return texts_; }
    bool hasText(std::string_view text) const;  // a line equal to text
    // The picture a screen reader is told of, as last described.
    const std::optional<DescribedPicture>& picture() const { return picture_; }
    // A command item's text now, and whether it shows.
    std::string menuItemText(int id) const;
    bool isMenuItemVisible(int id) const;
    bool isShown() const { return shown_; }
    // The timers set, with their periods.
    const std::map<int, int>& timers() const { return timers_; }
    bool isDestroyed() const { return destroyed_; }
    std::optional<int> quitCode() const { return quitCode_; }

    // --- MainWindow -------------------------------------------------------------
    void setMenuItemEnabled(int id, bool enabled) override;
    bool isMenuItemEnabled(int id) const override;
    void setMenuItemText(int id, std::string_view text) override;
    void setMenuItemVisible(int id, bool visible) override;
    // Both draw clipped to the client area, as a real window does.
    void blit(const raster::Surface& surface, const raster::Rect& source, int x, int y) override;
    void fillWhite(const raster::Rect& area) override;
    void textOut(int x, int y, std::string_view text) override;
    void describePicture(const raster::Rect& area, std::string_view name, std::string_view description) override;
    // The first show paints the whole client area, as a window's first paint does.
    void setTimer(int id, int milliseconds) override;
    void killTimer(int id) override;
    void show() override;
    void close() override;
    void destroy() override;
    void postQuit(int code) override;
    // Runs the next scripted MainWindowScript; gives the quit code.
    int runMessageLoop() override;

private:
    friend class HeadlessBackend;
    void expectAlive(const char* action) const;

    HeadlessBackend* backend_;  // cleared when the backend goes first
    gui::MainWindowDesc desc_;
    gui::MainWindowProc& proc_;
    raster::Surface client_;
    std::vector<DrawnText> texts_;
    std::optional<DescribedPicture> picture_;
    std::map<int, bool> enabled_;  // every command item of the menu
    std::map<int, std::string> itemTexts_;
    std::map<int, bool> visible_;
    std::map<int, int> timers_;
    bool shown_ = false;
    bool destroyed_ = false;
    std::optional<int> quitCode_;
};

}  // namespace vnk::headless
