/*
 * Stands in for an on-screen main window. Scripted user actions (keys, menu clicks, the close box,
 * paints, timers, file drops) are checked against menu, timer and drop state and then passed to
 * the MainWindowProc. The proc's drawing calls change an in-memory client surface and a list of
 * drawn text lines, which the script reads back. Menu enabled states and texts come from the
 * description's menu bar at construction, and items count as visible until hidden. After destroy,
 * user actions, show and close throw. runMessageLoop hands the window to the backend's next
 * main-window script and requires a quit code by the time it ends.
 */
#include "platform/headless/headless_main_window.h"

#include "platform/headless/headless_backend.h"

#include <algorithm>
#include <stdexcept>

namespace vnk::headless {

namespace {

// Recurses into popups so nested command items are registered too; only Command items get entries,
// and emplace keeps the first of any duplicate ids.
void collectItems(const std::vector<gui::MenuItem>& items, std::map<int, bool>& enabled,
                  std::map<int, std::string>& texts) {
    for (const gui::MenuItem& item : items) {
        if (item.kind == gui::MenuItem::Kind::Command) {
            enabled.emplace(item.id, !item.grayed);
            texts.emplace(item.id, item.text);
        }
        if (item.kind == gui::MenuItem::Kind::Popup) collectItems(item.items, enabled, texts);
    }
}

}  // namespace

HeadlessMainWindow::HeadlessMainWindow(HeadlessBackend& backend, const gui::MainWindowDesc& desc,
                                       gui::MainWindowProc& proc)
    : backend_(&backend), desc_(desc), proc_(proc), client_(desc.clientWidth, desc.clientHeight) {
    // Starts white, so a read of the client before any paint sees a blank window.
    std::fill(client_.pixels.begin(), client_.pixels.end(), raster::kWhite);
    collectItems(desc_.menu.bar, enabled_, itemTexts_);
}

HeadlessMainWindow::~HeadlessMainWindow() {
    // Unregisters only if the backend still points at this window.
    if (backend_ && backend_->mainWindow_ == this) backend_->mainWindow_ = nullptr;
}

void HeadlessMainWindow::expectAlive(const char* action) const {
    if (destroyed_) {
        throw std::logic_error(std::string("the script tries to ") + action + " in main window \"" + desc_.title +
                               "\" after it was destroyed");
    }
}

// --- the user ----------------------------------------------------------------------

bool HeadlessMainWindow::pressKey(gui::Key key, unsigned modifiers) {
    expectAlive("press a key");
    // A zero command means no shortcut matched. A hidden item blocks its shortcut, while a command
    // with no menu item is absent from enabled_ and still goes through.
    const int command = gui::acceleratorCommand(desc_.accelerators, key, modifiers);
    if (command == 0 || !isMenuItemVisible(command)) return false;
    auto item = enabled_.find(command);
    if (item != enabled_.end() && !item->second) return false;
    proc_.onCommand(*this, command);
    return true;
}

bool HeadlessMainWindow::clickMenu(int id) {
    expectAlive("click a menu item");
    auto item = enabled_.find(id);
    // Unlike pressKey, naming an id that is no command item is a script error rather than a quiet
    // false.
    if (item == enabled_.end()) {
        throw std::logic_error("main window \"" + desc_.title + "\" has no menu item " + std::to_string(id));
    }
    if (!item->second || !isMenuItemVisible(id)) return false;
    proc_.onCommand(*this, id);
    return true;
}

void HeadlessMainWindow::clickCloseBox() {
    expectAlive("click the close box");
    proc_.onClose(*this);
}

void HeadlessMainWindow::invalidate(const raster::Rect& area) {
    expectAlive("repaint");
    // Erasing first also removes text lines that start inside the area, so onPaint must redraw any
    // it wants kept.
    fillWhite(area);
    proc_.onPaint(*this, area);
}

bool HeadlessMainWindow::fireTimer(int id) {
    expectAlive("let a timer come due");
    // Only timers that are set and not killed fire; the period is not simulated, and the script
    // chooses when a timer comes due.
    if (!timers_.count(id)) return false;
    proc_.onTimer(*this, id);
    return true;
}

bool HeadlessMainWindow::dropFiles(const std::vector<std::string>& paths) {
    expectAlive("drop files");
    if (!desc_.acceptsFileDrops) return false;
    proc_.onFilesDropped(*this, paths);
    return true;
}

bool HeadlessMainWindow::hasText(std::string_view text) const {
    return std::any_of(texts_.begin(), texts_.end(), [text](const DrawnText& t) { return t.text == text; });
}

std::string HeadlessMainWindow::menuItemText(int id) const {
    auto item = itemTexts_.find(id);
    return item == itemTexts_.end() ? std::string() : item->second;
}

bool HeadlessMainWindow::isMenuItemVisible(int id) const {
    auto item = visible_.find(id);
    // An id never passed to setMenuItemVisible counts as visible.
    return item == visible_.end() || item->second;
}

// --- MainWindow ------------------------------------------------------------------------

void HeadlessMainWindow::setMenuItemText(int id, std::string_view text) {
    auto item = itemTexts_.find(id);
    if (item != itemTexts_.end()) item->second = std::string(text);
}

void HeadlessMainWindow::setMenuItemVisible(int id, bool visible) {
    // Only command items can be hidden; unknown ids are ignored, as in setMenuItemText.
    if (itemTexts_.count(id)) visible_[id] = visible;
}


void HeadlessMainWindow::setMenuItemEnabled(int id, bool enabled) {
    auto item = enabled_.find(id);
    if (item != enabled_.end()) item->second = enabled;
}

bool HeadlessMainWindow::isMenuItemEnabled(int id) const {
    auto item = enabled_.find(id);
    return item != enabled_.end() && item->second;
}

void HeadlessMainWindow::blit(const raster::Surface& surface, const raster::Rect& source, int x, int y) {
    // Clip the source to the picture, then the destination to the client area.
    const raster::Rect from = raster::clippedTo(source, surface.width, surface.height);
    // The destination moves by as much as the source clip moved. For example, source {-2,0,10,10}
    // on a wide picture clips to from {0,0,8,10}, and with x=5 the destination starts at
    // 5+0-(-2)=7 before the client clip.
    const raster::Rect to =
        raster::clippedTo(raster::Rect{x + from.x - source.x, y + from.y - source.y, from.width, from.height},
                          client_.width, client_.height);
    for (int row = to.y; row < to.y + to.height; ++row) {
        for (int col = to.x; col < to.x + to.width; ++col) {
            // Maps back to the source: destination column 7 reads surface column 7-5+(-2)=0.
            client_.at(col, row) = surface.at(col - x + source.x, row - y + source.y);
        }
    }
}

void HeadlessMainWindow::fillWhite(const raster::Rect& area) {
    const raster::Rect inside = raster::clippedTo(area, client_.width, client_.height);
    for (int row = inside.y; row < inside.y + inside.height; ++row) {
        std::fill_n(client_.pixels.begin() + static_cast<std::ptrdiff_t>(row) * client_.width + inside.x, inside.width,
                    raster::kWhite);
    }
    // Tests against the unclipped area, so lines whose start lies outside the client are erased as
    // well.
    std::erase_if(texts_, [&area](const DrawnText& t) { return area.contains(t.x, t.y); });
}

void HeadlessMainWindow::textOut(int x, int y, std::string_view text) {
    // Drawn on an opaque background, the new line covers one drawn at the same place.
    std::erase_if(texts_, [x, y](const DrawnText& t) { return t.x == x && t.y == y; });
    texts_.push_back(DrawnText{x, y, std::string(text)});
}

void HeadlessMainWindow::describePicture(const raster::Rect& area, std::string_view name,
                                         std::string_view description) {
    picture_ = DescribedPicture{area, std::string(name), std::string(description)};
}

void HeadlessMainWindow::setTimer(int id, int milliseconds) { timers_[id] = milliseconds; }

void HeadlessMainWindow::killTimer(int id) { timers_.erase(id); }

void HeadlessMainWindow::show() {
    expectAlive("show");
    if (shown_) return;
    shown_ = true;
    // Only the first show paints; later calls return early.
    invalidate(raster::Rect{0, 0, client_.width, client_.height});
}

void HeadlessMainWindow::close() {
    expectAlive("close");
    proc_.onClose(*this);
}

void HeadlessMainWindow::destroy() {
    if (destroyed_) return;
    // onDestroy runs once, while the window still counts as alive; later calls return at once.
    proc_.onDestroy(*this);
    destroyed_ = true;
    shown_ = false;
    timers_.clear();
}

void HeadlessMainWindow::postQuit(int code) {
    // The first posted code wins; later posts are ignored.
    if (!quitCode_) quitCode_ = code;
}

int HeadlessMainWindow::runMessageLoop() {
    // A quit posted before the loop ends it at once, as a queued quit message does.
    if (quitCode_) return *quitCode_;
    // Each loop takes one script from the backend, and a null backend is treated as having none.
    MainWindowScript script = backend_ ? backend_->takeMainWindowScript() : nullptr;
    if (!script) {
        throw ScriptExhausted("the message loop of main window \"" + desc_.title +
                              "\" started and no main-window script was given");
    }
    script(*this);
    if (!quitCode_) {
        throw ScriptExhausted("the message loop of main window \"" + desc_.title +
                              "\" is still running after its script ended (nothing posted a quit)");
    }
    return *quitCode_;
}

}  // namespace vnk::headless
