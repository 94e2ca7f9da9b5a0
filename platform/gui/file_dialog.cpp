/*
 * Wraps the backend's file dialogs. matchesFilter tests a name against a semicolon-separated
 * pattern list. chooseFileToOpen picks the starting folder, accepts only a file that exists and
 * moves the current directory to that file's folder. chooseFileToSave makes the answer absolute
 * and may append the filter's first extension.
 */
#include "platform/gui/file_dialog.h"

#include "base/ascii_case.h"
#include "base/files.h"
#include "base/list_order.h"
#include "platform/gui/backend.h"

#include <fnmatch.h>

namespace vnk::gui {

bool matchesFilter(const FileFilter& filter, const std::string& name) {
    // Both sides folded in ASCII: FNM_CASEFOLD would fold as the locale does.
    const std::string folded = base::asciiLower(name);
    std::size_t start = 0;
    // Each ';'-separated piece is tried in turn: for "*.a;*.b" the pieces are 0..3 and 4..7, and
    // then start 8 ends the loop; empty pieces, as after a trailing ';', are skipped.
    while (start <= filter.patterns.size()) {
        std::size_t end = filter.patterns.find(';', start);
        if (end == std::string::npos) end = filter.patterns.size();
        const std::string pattern = base::asciiLower(std::string_view(filter.patterns).substr(start, end - start));
        // With flags 0, '*' also matches '/' and a leading dot.
        if (!pattern.empty() && fnmatch(pattern.c_str(), folded.c_str(), 0) == 0) return true;
        start = end + 1;
    }
    return false;
}

std::optional<FileChoice> chooseFileToOpen(Window* owner, const FileFilter& filter,
                                           const std::optional<std::string>& initialFolder,
                                           const std::string& initialFileName) {
    // A folder in the initial file name wins over the initial folder.
    std::string startFolder;
    std::string initialName = initialFileName;
    if (initialFileName.find('/') != std::string::npos) {
        startFolder = base::parentFolder(initialFileName);
        initialName = base::baseName(initialFileName);
    } else if (initialFolder) {
        startFolder = *initialFolder;
    }
    // When neither source gave a folder, the dialog starts in the current directory.
    if (startFolder.empty()) startFolder = base::currentDirectory();
    if (auto resolved = base::resolveExisting(startFolder)) startFolder = *resolved;

    std::optional<std::string> answer = backend().askOpenFileName(owner, filter, startFolder, initialName);
    if (!answer) return std::nullopt;

    std::string path = *answer;
    // A relative answer is taken from the current directory.
    if (path.empty() || path.front() != '/') path = base::joinPath(base::currentDirectory(), path);
    std::optional<std::string> onDisk = base::resolveExisting(path);
    if (!onDisk || !base::fileExists(*onDisk)) return std::nullopt;  // the file must exist

    // A current directory that cannot be changed also counts as no choice.
    if (!base::setCurrentDirectory(base::parentFolder(*onDisk))) return std::nullopt;
    return FileChoice{*onDisk, base::baseName(*onDisk)};
}

std::optional<std::string> chooseFileToSave(Window* owner, const FileFilter& filter, const std::string& startFolder,
                                            const std::string& initialName) {
    std::string folder = startFolder.empty() ? base::currentDirectory() : startFolder;
    if (auto resolved = base::resolveExisting(folder)) folder = *resolved;
    std::optional<std::string> answer = backend().askSaveFileName(owner, filter, folder, initialName);
    if (!answer || answer->empty()) return std::nullopt;
    std::string path = answer->front() == '/' ? *answer : base::joinPath(base::currentDirectory(), *answer);
    // "*.vnktheme" gives ".vnktheme" to a name typed without it.
    const std::string first = filter.patterns.substr(0, filter.patterns.find(';'));
    // Only a first pattern of the form "*.ext" is appended: "/t/mine" with "*.vnktheme" becomes
    // "/t/mine.vnktheme", while "*" leaves the name alone.
    if (!matchesFilter(filter, base::baseName(path)) && first.size() > 2 && first.compare(0, 2, "*.") == 0) {
        path += first.substr(1);
    }
    return path;
}

}  // namespace vnk::gui
