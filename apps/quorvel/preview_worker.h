#pragma once

#include "apps/quorvel/preview_cache.h"
#include "apps/quorvel/theme_preview.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vnk::scene {
struct ThemeScreen;
}

namespace vnk::quorvel {

// Draws theme previews on a thread of its own, so the launcher's window never
// waits for one: it asks, goes on, and takes what is ready when told.
class PreviewWorker {
public:
    // A preview wanted, and the stamp of the one the window already has of
    // that theme ("" for none): an unchanged theme then costs only its stamp.
    struct Wish {
        std::string themeFolder;
        std::string knownStamp;
    };
    struct Result {
        std::string themeFolder;
        std::string stamp;
        bool drawn = false;  // false: the theme file could not be read
        ThemePreview preview;
    };

    // `ready` is called on the worker's thread after each result, to wake the window.
    PreviewWorker(std::string gameFolder, PreviewCache cache, std::function<void()> ready);
    ~PreviewWorker();  // leaves what is not begun and waits for the one being drawn
    PreviewWorker(const PreviewWorker&) = delete;
    PreviewWorker& operator=(const PreviewWorker&) = delete;

    // The previews wanted now, the first most: wishes not yet begun are
    // dropped for these.
    void want(std::vector<Wish> wishes);
    // Every result since the last take, oldest first.
    std::vector<Result> take();
    // The theme is gone: what the cache keeps of it goes too, on the worker's thread.
    void forget(const std::string& themeFolder);

    const PreviewCache& cache() const { return cache_; }

private:
    void run();
    // `toKeep`: drawn here, for the cache once shown.
    Result make(const Wish& wish, std::unique_ptr<scene::ThemeScreen>& screen, bool& toKeep);

    const std::string gameFolder_;
    const PreviewCache cache_;
    const std::function<void()> ready_;

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Wish> wishes_;
    std::vector<std::string> forgotten_;
    std::vector<Result> results_;
    bool stopping_ = false;
    std::thread thread_;  // started with the first wish
};

}  // namespace vnk::quorvel
