#pragma once

#include "core/raster/picture.h"
#include "platform/gui/menu.h"
#include "platform/gui/window.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vnk::gui {

class MainWindow;

// The window procedure: what the program does with the window's messages.
class MainWindowProc {
public:
    virtual ~MainWindowProc() = default;
    virtual void onCreate(MainWindow&) {}
    // The invalid rectangle has already been erased to white.
    virtual void onPaint(MainWindow&, const raster::Rect& /*invalid*/) {}
    virtual void onClose(MainWindow& window);  // default: destroy
    virtual void onDestroy(MainWindow&) {}
    virtual void onCommand(MainWindow&, int /*id*/) {}
    // A timer set with MainWindow::setTimer has come due.
    virtual void onTimer(MainWindow&, int /*id*/) {}
    // Files dropped on the window (a window made with acceptsFileDrops), by
    // their full paths, after the drop has ended: the procedure may ask and
    // show boxes as for a command.
    virtual void onFilesDropped(MainWindow&, const std::vector<std::string>& /*paths*/) {}
};

struct MainWindowDesc {
    std::string className;
    std::string title;
    int clientWidth = 0;   // fixed: the window cannot be resized
    int clientHeight = 0;
    MenuResource menu;
    AcceleratorTable accelerators;
    std::string iconName;  // looked up with findImage; empty: none
    bool acceptsFileDrops = false;  // local files dragged from the desktop
    // What a screen reader calls the lines drawn with textOut, which it can
    // walk one by one; empty: they are not offered.
    std::string textLinesName;
};

class MainWindow : public Window {
public:
    // Gray (false) or enable (true) the menu item of an id; its shortcut follows it.
    virtual void setMenuItemEnabled(int id, bool enabled) = 0;
    virtual bool isMenuItemEnabled(int id) const = 0;
    // A command item's text ("&Undo Transparency\tCtrl+Z"), and whether it shows at all;
    // a hidden item takes no clicks and its shortcut does nothing.
    virtual void setMenuItemText(int id, std::string_view text) = 0;
    virtual void setMenuItemVisible(int id, bool visible) = 0;

    // Immediate drawing into the client area.
    virtual void blit(const raster::Surface& surface, const raster::Rect& source, int x, int y) = 0;
    // Fills with the window's background (white on a light desktop).
    virtual void fillWhite(const raster::Rect& area) = 0;
    // One line, top-left at (x, y), default font, opaque: the desktop's text
    // colour on the window's background (black on white on a light desktop).
    virtual void textOut(int x, int y, std::string_view text) = 0;

    // A picture shown in the client area, as a screen reader is told of it:
    // its name and what it shows. A reader hears the description again when
    // it changes.
    virtual void describePicture(const raster::Rect& area, std::string_view name, std::string_view description) = 0;

    // A repeating timer: onTimer(id) about every `milliseconds` from the
    // message loop until it is killed; setting an id again restarts it.
    virtual void setTimer(int id, int milliseconds) = 0;
    virtual void killTimer(int id) = 0;

    virtual void show() = 0;
    virtual void close() = 0;          // as the close box: the procedure's onClose decides
    virtual void destroy() = 0;        // onDestroy, then the window is gone
    virtual void postQuit(int code) = 0;
    virtual int runMessageLoop() = 0;  // until postQuit; gives its code
};

// Creates the window (not yet shown) and sends onCreate; nullptr when it cannot be made.
std::unique_ptr<MainWindow> createMainWindow(const MainWindowDesc& desc, MainWindowProc& proc);

}  // namespace vnk::gui
