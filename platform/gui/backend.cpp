/*
 * Routes every platform request to the installed Backend and gives the default way to run busy
 * work. Each constructor installs its backend in g_backend and each destructor puts back the one
 * it replaced. runBusy puts a WindowThreadCalls in busyCalls_ while the work lasts, and
 * onWindowThread sends calls from other threads through it to the serving thread.
 */
#include "platform/gui/backend.h"

#include "base/process.h"
#include "platform/gui/shell.h"

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace vnk::gui {

namespace {
Backend* g_backend = nullptr;
}

Backend& backend() {
    // With no backend, no request can be answered, so the process stops with a message instead of
    // calling through null.
    if (!g_backend) {
        std::fputs("vnk: no platform backend installed\n", stderr);
        std::abort();
    }
    return *g_backend;
}

// The creating thread is recorded as the window's thread, which onWindowThread compares against.
Backend::Backend() : windowThread_(std::this_thread::get_id()), previous_(g_backend) { g_backend = this; }

// Puts back the earlier backend; the chain stays right only when backends end in the reverse order
// they began.
Backend::~Backend() { g_backend = previous_; }

int Backend::spawnAndWait(const std::string& program, const std::vector<std::string>& args) {
    return base::spawnAndWaitNow(program, args);
}

void Backend::showHelpPage(Window* owner, const std::string& helpFile, const std::string&) { showHelp(owner, helpFile); }

std::optional<std::string> Backend::askSaveFileName(Window*, const FileFilter&, const std::string&,
                                                    const std::string&) {
    return std::nullopt;
}

// Calls the busy work hands to the thread that waits for it.
class Backend::WindowThreadCalls {
public:
    // Runs on the worker: queued for the waiting thread, done when it returns.
    void call(const std::function<void()>& call) {
        std::unique_lock lock(mutex_);
        // Pending lives on this worker's stack; that holds only because the worker waits below
        // until the serving thread has marked it done.
        Pending pending{&call, false, nullptr};
        queue_.push_back(&pending);
        changed_.notify_all();
        changed_.wait(lock, [&] { return pending.done; });
        if (pending.failure) std::rethrow_exception(pending.failure);
    }
    // Runs on the waiting thread until `finished` is set.
    void serve(const bool& finished) {
        std::unique_lock lock(mutex_);
        for (;;) {
            changed_.wait(lock, [&] { return finished || !queue_.empty(); });
            // Returns only once the queue is empty, so calls queued before finish still run.
            if (queue_.empty()) return;
            Pending* pending = queue_.front();
            queue_.pop_front();
            // The lock is released while the call runs, so other workers can queue and the call
            // may take as long as it needs.
            lock.unlock();
            try {
                (*pending->call)();
            } catch (...) {
                pending->failure = std::current_exception();
            }
            lock.lock();
            pending->done = true;
            changed_.notify_all();
        }
    }
    void finish(bool& finished) {
        std::lock_guard lock(mutex_);
        finished = true;
        changed_.notify_all();
    }

private:
    struct Pending {
        const std::function<void()>* call;
        bool done = false;
        std::exception_ptr failure;
    };
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Pending*> queue_;
};

void Backend::runBusy(Window*, const std::string&, const std::function<void()>& work) {
    WindowThreadCalls calls;
    // Kept and put back afterwards, so busy work run inside busy work leaves the outer one's calls
    // in place.
    WindowThreadCalls* outer = busyCalls_;
    busyCalls_ = &calls;
    bool finished = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        // Caught here so that a throw neither ends the process from this thread nor skips finish,
        // which serve needs in order to return.
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        calls.finish(finished);
    });
    calls.serve(finished);
    worker.join();
    busyCalls_ = outer;
    if (failure) std::rethrow_exception(failure);
}

void Backend::onWindowThread(const std::function<void()>& call) {
    // Off the window's thread while busy work runs, the call queues for the serving thread;
    // otherwise it runs at once on the caller.
    if (busyCalls_ && std::this_thread::get_id() != windowThread_) {
        busyCalls_->call(call);
    } else {
        call();
    }
}

Answer messageBox(const MessageBoxRequest& request) { return backend().messageBox(request); }

std::unique_ptr<MainWindow> createMainWindow(const MainWindowDesc& desc, MainWindowProc& proc) {
    return backend().createMainWindow(desc, proc);
}

int runDialog(const DialogTemplate& dialogTemplate, Window* owner, DialogProc& proc) {
    return backend().runDialog(dialogTemplate, owner, proc);
}

void showHelp(Window* owner, const std::string& helpFile) { backend().showHelp(owner, helpFile); }
void showHelp(Window* owner, const std::string& helpFile, const std::string& page) {
    backend().showHelpPage(owner, helpFile, page);
}
void shellOpen(Window* owner, const std::string& target) { backend().shellOpen(owner, target); }

int spawnAndWait(const std::string& program, const std::vector<std::string>& args) {
    return backend().spawnAndWait(program, args);
}

}  // namespace vnk::gui
