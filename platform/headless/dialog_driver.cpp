/*
 * Forwards each scripted user action to the running HeadlessDialog, whose user* methods apply it
 * as if the user had done it, and reads back the dialog's state. The driver holds only a
 * reference, so it must not outlive the dialog it drives.
 */
#include "platform/headless/headless_backend.h"
#include "platform/headless/headless_dialog.h"

#include <chrono>
#include <thread>

namespace vnk::headless {

void DialogDriver::type(int id, std::string_view text) { dialog_.userType(id, text); }
void DialogDriver::click(int id) { dialog_.userClick(id); }
void DialogDriver::pressEnter() { dialog_.userPressEnter(); }
void DialogDriver::pressTab() { dialog_.userPressTab(); }
void DialogDriver::pressEscape() { dialog_.userPressEscape(); }
void DialogDriver::closeBox() { dialog_.userCloseBox(); }
void DialogDriver::focus(int id) { dialog_.userFocus(id); }
void DialogDriver::select(int id, int position) { dialog_.userSelect(id, position); }
void DialogDriver::doubleClick(int id, int position) { dialog_.userDoubleClick(id, position); }
void DialogDriver::sysCommand(int id) { dialog_.userSysCommand(id); }
void DialogDriver::dropFiles(const std::vector<std::string>& paths) { dialog_.userDropFiles(paths); }
void DialogDriver::resize(int width, int height) { dialog_.userResize(width, height); }
void DialogDriver::pressKeys(std::string_view keys) { dialog_.userPressKeys(keys); }
int DialogDriver::deliverPosts() { return dialog_.deliverPosts(); }
int DialogDriver::waitForPosts(int seconds) { return dialog_.waitForPosts(seconds); }

bool DialogDriver::waitFor(const std::function<bool()>& done) {
    // The deadline is wall time, checked only between timer rounds, so a slow timer handler can
    // overrun it.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!done()) {
        // Each round fires the dialog's due timers. A false from fireTimers means no timer is set,
        // and it stops the wait just as an ended dialog or the deadline does. The result is then
        // whatever done says at that moment.
        if (dialog_.ended() || !dialog_.fireTimers() || std::chrono::steady_clock::now() > give_up) return done();
        // The 1 ms sleep spaces the rounds a millisecond apart.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

gui::Dialog& DialogDriver::dialog() { return dialog_; }
bool DialogDriver::ended() const { return dialog_.ended(); }
std::vector<std::string> DialogDriver::listItems(int id) const { return dialog_.listItems(id); }
std::vector<std::string> DialogDriver::systemMenu() const { return dialog_.systemMenu(); }

}  // namespace vnk::headless
