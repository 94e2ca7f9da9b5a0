/*
 * Forward busy work and window-thread calls to the installed backend, which decides how they run.
 */
#include "platform/gui/busy_work.h"

#include "platform/gui/backend.h"

namespace vnk::gui {

void runBusy(Window* owner, const std::string& what, const std::function<void()>& work) {
    backend().runBusy(owner, what, work);
}

void onWindowThread(const std::function<void()>& call) { backend().onWindowThread(call); }

}  // namespace vnk::gui
