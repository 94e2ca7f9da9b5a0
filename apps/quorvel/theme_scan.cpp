#include "apps/quorvel/theme_scan.h"

#include "apps/quorvel/launcher_settings.h"
#include "base/files.h"
#include "core/package/package_install.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <utility>

namespace vnk::quorvel {

namespace {

// One listing of Themes and what is read of its folders, each slot filled by
// whoever reads it; the listing's order is kept whatever order they go in.
class ScanWork {
public:
    // False when there is no Themes folder to list.
    bool list() {
        folder_ = base::currentDirectory();
        // The folder as spelled on disk: the game needs a path that exists.
        const std::optional<std::string> root = base::resolveExisting(kThemeRootFolder);
        std::optional<std::vector<base::FolderEntry>> listing = root ? base::listFolder(*root) : std::nullopt;
        if (!listing) return false;
        root_ = *root;
        rootPath_ = base::joinPath(folder_, base::baseName(*root));
        items_ = std::move(*listing);
        texts_.resize(items_.size());
        return true;
    }

    // Reads folders nobody has taken yet, a few at a time, until none is left.
    void read() {
        constexpr std::size_t kFew = 64;
        while (!stopped_.load()) {
            const std::size_t first = next_.fetch_add(kFew);
            if (first >= items_.size()) return;
            const std::size_t end = std::min(first + kFew, items_.size());
            for (std::size_t i = first; i < end; ++i) {
                if (!items_[i].isFolder) continue;
                // A folder without a readable theme file of its own name is not a
                // theme; that is the one failure that leaves a theme out. Anything
                // else (memory running out above all) is no reason to hide a theme.
                try {
                    texts_[i] = ReadThemeDescription(items_[i].name, root_);
                } catch (const std::invalid_argument&) {
                }
            }
        }
    }

    // Leaves what nobody has taken unread; safe while the listing is still being made.
    void stop() { stopped_.store(true); }

    // The current folder the listing was made in.
    const std::string& folder() const { return folder_; }

    // Once every reader is done.
    ThemeScan result() {
        ThemeScan scan;
        scan.listed = true;
        scan.names.reserve(items_.size());
        scan.entries.reserve(items_.size());
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (!texts_[i]) continue;
            scan.entries.push_back(ThemeEntry{base::joinPath(rootPath_, items_[i].name), std::move(*texts_[i])});
            scan.names.push_back(std::move(items_[i].name));
        }
        return scan;
    }

private:
    std::string root_;
    std::string rootPath_;
    std::vector<base::FolderEntry> items_;
    std::vector<std::optional<std::string>> texts_;
    std::atomic<std::size_t> next_{0};
    std::atomic<bool> stopped_{false};
    std::string folder_;
};

// The scan started ahead: its thread lists Themes and starts reading; the
// launcher, once its window is ready, reads along with it rather than wait.
struct ScanAhead {
    std::mutex lock;
    std::condition_variable listedOrFailed;
    bool listingDone = false;
    bool listed = false;
    std::exception_ptr failure;
    std::string folder;  // the current folder the scan was started in
    std::unique_ptr<ScanWork> work;
    std::thread thread;

    ~ScanAhead() {
        if (!thread.joinable()) return;
        if (work) work->stop();
        thread.join();
    }
};

ScanAhead& scanAhead() {
    static ScanAhead ahead;
    return ahead;
}

void runAhead(ScanAhead& ahead) {
    // Hidden folders that killed installs left in Themes go first, off the
    // window's thread, so the list is read without them.
    try {
        package::removeInstallLeftovers(kThemeRootFolder);
    } catch (...) {
        // What cannot be cleared now is cleared at the next start or install.
    }
    bool listed = false;
    try {
        listed = ahead.work->list();
    } catch (...) {
        const std::lock_guard<std::mutex> guard(ahead.lock);
        ahead.failure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> guard(ahead.lock);
        ahead.listingDone = true;
        ahead.listed = listed;
    }
    ahead.listedOrFailed.notify_all();
    if (!listed) return;
    try {
        ahead.work->read();
    } catch (...) {
        ahead.work->stop();
        const std::lock_guard<std::mutex> guard(ahead.lock);
        ahead.failure = std::current_exception();
    }
}

// A scan made here and now, on this thread.
ThemeScan scanThemes() {
    ScanWork work;
    if (!work.list()) return {};
    work.read();
    return work.result();
}

}  // namespace

void startThemeScanAhead() {
    ScanAhead& ahead = scanAhead();
    if (ahead.thread.joinable() || ahead.work) return;
    ahead.folder = base::currentDirectory();
    ahead.listingDone = false;
    ahead.listed = false;
    ahead.failure = nullptr;
    ahead.work = std::make_unique<ScanWork>();
    try {
        ahead.thread = std::thread(runAhead, std::ref(ahead));
    } catch (const std::system_error&) {
        // No thread to be had: the list is read when it is filled, as without this.
        ahead.work.reset();
    }
}

ThemeScan takeThemeScan() {
    ScanAhead& ahead = scanAhead();
    if (!ahead.thread.joinable()) return scanThemes();
    bool listed = false;
    {
        std::unique_lock<std::mutex> guard(ahead.lock);
        ahead.listedOrFailed.wait(guard, [&ahead] { return ahead.listingDone; });
        listed = ahead.listed;
    }
    // Both where it was started and where it listed, so no change of folder in
    // between goes unseen.
    const std::string here = base::currentDirectory();
    const bool sameFolder = ahead.folder == here && ahead.work->folder() == here;
    std::exception_ptr failure;
    if (listed && sameFolder) {
        try {
            ahead.work->read();
        } catch (...) {
            ahead.work->stop();
            failure = std::current_exception();
        }
    } else if (listed) {
        ahead.work->stop();
    }
    ahead.thread.join();
    const std::unique_ptr<ScanWork> work = std::move(ahead.work);
    // A failure on either side (memory running out) comes out here, as it would have without the thread.
    if (failure) std::rethrow_exception(failure);
    if (ahead.failure) std::rethrow_exception(std::exchange(ahead.failure, nullptr));
    if (!sameFolder) return scanThemes();
    if (!listed) return {};
    return work->result();
}

}  // namespace vnk::quorvel
