/*
 * Runs each piece of work on a thread of its own and posts its follow-up to the window's thread,
 * counting the follow-ups not yet run. Shared flags let a follow-up that runs after the object has
 * gone see that and do nothing.
 */
#include "platform/gui/background_work.h"

#include "platform/gui/backend.h"

#include <algorithm>

namespace vnk::gui {

BackgroundWork::~BackgroundWork() {
    *alive_ = false;
    for (Running& r : running_) r.thread.join();
}

void BackgroundWork::begin(std::function<void()> work, std::function<void()> then) {
    // Threads that have ended are let go here rather than piling up.
    std::erase_if(running_, [](Running& r) {
        // Only threads whose posted task has run are joined, so joining never waits on work still
        // running.
        if (!r.thread.joinable() || !(*r.done)) return false;
        r.thread.join();
        return true;
    });
    Backend& windows = backend();
    windows.workStarted();
    ++*pending_;
    Running& r = running_.emplace_back();
    r.done = std::make_shared<bool>(false);
    auto finished = r.done;
    r.thread = std::thread([&windows, work = std::move(work), then = std::move(then), alive = alive_,
                            pending = pending_, finished]() mutable {
        work();
        windows.postToWindowThread([then = std::move(then), alive, pending, finished] {
            *finished = true;
            if (!*alive) return;
            --*pending;
            then();
        });
    });
}

}  // namespace vnk::gui
