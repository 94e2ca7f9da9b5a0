/*
 * Helpers the editor uses around a theme's media files: copying a file into a folder, checking
 * whether a file already lies in a folder, and listing the media names a save cannot store. Copies
 * are read with a size cap and written through the replacing writer.
 */
#include "apps/mendrit/document/media_files.h"

#include "base/file_io.h"
#include "base/files.h"
#include "core/theme/theme.h"
#include "core/theme/theme_file.h"

#include <cstdlib>
#include <optional>
#include <utility>

namespace vnk::mendrit {

namespace {

// The room Save asks for: a name may fill its whole field, with no zero after it.
constexpr std::size_t kShortNameRoom = theme::kNameFieldWidth + 1;
// No picture, module or wave a theme uses comes near this.
constexpr std::size_t kCopyLimit = 256u * 1024 * 1024;

std::optional<std::string> readRegularFile(const std::string& path) {
    base::FileContents file = base::readFileBytes(path, kCopyLimit);
    // An unreadable file, or one past kCopyLimit, gives nothing, so a copy is never written cut
    // short.
    if (!file.ok() || file.longer) return std::nullopt;
    return std::move(file.bytes);
}

}  // namespace

bool copyFileInto(const std::string& sourcePath, const std::string& folder) {
    const std::optional<std::string> bytes = readRegularFile(sourcePath);
    // The copy keeps the source's base name, and an existing file of that name is replaced.
    return bytes && base::replaceFile(base::joinPath(folder, base::baseName(sourcePath)), *bytes);
}

bool liesInFolder(const std::string& path, const std::string& folder) {
    const std::optional<std::string> file = base::resolveExisting(path);
    const std::optional<std::string> place = base::resolveExisting(folder);
    if (!file || !place) return false;
    // Both the file's parent folder and the folder go through realpath, so links and relative
    // spellings of one folder compare equal. realpath allocates, hence the frees below.
    char* fileFolder = ::realpath(base::parentFolder(*file).c_str(), nullptr);
    char* realFolder = ::realpath(place->c_str(), nullptr);
    const bool same = fileFolder && realFolder && std::string(fileFolder) == realFolder;
    std::free(fileFolder);
    std::free(realFolder);
    return same;
}

std::vector<std::string> unstoredMediaNames(const theme::Theme& theme) {
    std::vector<std::string> unstored;
    const auto names = theme.names.fields();
    // Starts at 1, past the theme file's own name field.
    for (std::size_t i = 1; i < names.size(); ++i) {
        const std::string& name = *names[i];
        if (name.empty()) continue;
        // A name is unstored when shortName finds no short form that fits kShortNameRoom for that
        // file in the theme folder.
        if (!base::shortName(base::joinPath(theme.themeFolder, name), kShortNameRoom)) unstored.push_back(name);
    }
    return unstored;
}

}  // namespace vnk::mendrit
