#include "platform/gui/file_dialog.h"

#include "platform/system/ascii_case.h"
#include "platform/gui/backend.h"
#include "platform/system/files.h"
#include "platform/system/list_order.h"

#include <fnmatch.h>

namespace vnk::platform {

bool matchesFilter(const FileFilter& filter, const std::string& name) {
    // Both sides folded in ASCII: FNM_CASEFOLD would fold as the locale does.
    const std::string folded = asciiLower(name);
    std::size_t start = 0;
    while (start <= filter.patterns.size()) {
        std::size_t end = filter.patterns.find(';', start);
        if (end == std::string::npos) end = filter.patterns.size();
        const std::string pattern = asciiLower(std::string_view(filter.patterns).substr(start, end - start));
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
        startFolder = parentFolder(initialFileName);
        initialName = baseName(initialFileName);
    } else if (initialFolder) {
        startFolder = *initialFolder;
    }
    if (startFolder.empty()) startFolder = currentDirectory();
    if (auto resolved = resolveExisting(startFolder)) startFolder = *resolved;

    std::optional<std::string> answer = backend().askOpenFileName(owner, filter, startFolder, initialName);
    if (!answer) return std::nullopt;

    std::string path = *answer;
    if (path.empty() || path.front() != '/') path = joinPath(currentDirectory(), path);
    std::optional<std::string> onDisk = resolveExisting(path);
    if (!onDisk || !fileExists(*onDisk)) return std::nullopt;  // the file must exist

    if (!setCurrentDirectory(parentFolder(*onDisk))) return std::nullopt;
    return FileChoice{*onDisk, baseName(*onDisk)};
}

std::optional<std::string> chooseFileToSave(Window* owner, const FileFilter& filter, const std::string& startFolder,
                                            const std::string& initialName) {
    std::string folder = startFolder.empty() ? currentDirectory() : startFolder;
    if (auto resolved = resolveExisting(folder)) folder = *resolved;
    std::optional<std::string> answer = backend().askSaveFileName(owner, filter, folder, initialName);
    if (!answer || answer->empty()) return std::nullopt;
    std::string path = answer->front() == '/' ? *answer : joinPath(currentDirectory(), *answer);
    // "*.vnktheme" gives ".vnktheme" to a name typed without it.
    const std::string first = filter.patterns.substr(0, filter.patterns.find(';'));
    if (!matchesFilter(filter, baseName(path)) && first.size() > 2 && first.compare(0, 2, "*.") == 0) {
        path += first.substr(1);
    }
    return path;
}

}  // namespace vnk::platform
