#pragma once

#include <functional>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

namespace vnk::gui {

class Backend;

// Work that can take long (judging a file, loading it for the player) done on
// a thread of its own, so the windows go on repainting and taking input; what
// follows it runs on the window's thread afterwards, from its message loop or
// a dialog's. Each piece of work posts exactly once when it ends.
class BackgroundWork {
public:
    BackgroundWork() = default;
    // Waits for the work still running; what was to follow it never runs.
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    // `work` on a thread of its own, then `then(result)` on the window's
    // thread, unless this object has gone by then.
    template <class Result>
    void start(std::function<Result()> work, std::function<void(Result)> then) {
        auto result = std::make_shared<Result>();
        begin([work = std::move(work), result] { *result = work(); },
              [then = std::move(then), result] { then(std::move(*result)); });
    }

    // Pieces of work whose `then` has not run yet.
    int pending() const { return *pending_; }

private:
    void begin(std::function<void()> work, std::function<void()> then);

    struct Running {
        std::thread thread;
        std::shared_ptr<bool> done;  // set on the window's thread when it posted
    };
    std::vector<Running> running_;
    // Shared with the posted callbacks, which run on the window's thread as
    // this object's destructor does: no lock is needed to see that it went.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    std::shared_ptr<int> pending_ = std::make_shared<int>(0);
};

}  // namespace vnk::gui
