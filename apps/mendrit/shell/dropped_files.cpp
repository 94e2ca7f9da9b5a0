/*
 * Routes a single file dropped on the editor's window to the command that would have taken it from
 * a menu. The file's name is tested against the chooser's filters in a fixed order: theme, music,
 * sound, .raw picture, then any pattern the checker's codec reads. Music, sounds, .raw pictures
 * and imports are taken only while a theme is loaded; without one they are ignored, as their
 * grayed commands would be. Media commands run only after the dropped file's folder has been made
 * current. Every refusal goes through one warning box that ends with the list of what can be
 * dropped.
 */
#include "apps/mendrit/shell/dropped_files.h"

#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/file_chooser.h"
#include "apps/mendrit/shell/import_picture.h"
#include "apps/mendrit/shell/media_commands.h"
#include "apps/mendrit/shell/theme_commands.h"
#include "apps/mendrit/shell/which_sound_dialog.h"
#include "base/files.h"
#include "core/raster/picture_codec.h"
#include "core/theme/picture_kinds.h"
#include "core/theme/theme_check.h"
#include "platform/gui/file_dialog.h"
#include "platform/gui/message_box.h"

#include <sys/stat.h>

#include <optional>

namespace vnk::mendrit {

namespace {

// Appended under every refusal, so each warning also says what would have worked.
constexpr const char* kWhatCanBeDropped =
    "Drop one file at a time on the editor's window: a picture (a .raw picture or any picture file the "
    "editor can import), a theme file (.the), a music module (.mod, .s3m, .mtm, .xm) or a sound (.wav).";

// The Graphics command a .raw of this many bytes is taken by, if any.
std::optional<int> pictureCommandFor(const std::string& path) {
    // Only a regular file that stat can read has a size to match; a folder or an unreadable path
    // gives no command.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    // The first kind whose raw byte count equals the file's size decides; a .raw of any other size
    // matches none.
    for (const theme::PictureKindInfo& info : theme::kPictureKinds) {
        if (static_cast<std::uint64_t>(st.st_size) != info.rawBytes()) continue;
        switch (info.kind) {
        case theme::PictureKind::Background: return kCmdBackground;
        case theme::PictureKind::Blocks: return kCmdBlocks;
        case theme::PictureKind::GameWindow: return kCmdGameWindow;
        }
    }
    return std::nullopt;
}

bool codecReads(raster::PictureCodec& codec, const std::string& name) {
    // The description is left empty because only the codec's patterns take part in the match.
    return gui::matchesFilter({"", codec.readablePatterns()}, name);
}

void cannotDrop(const std::string& what) {
    gui::messageBox(nullptr, what + "\n\n" + kWhatCanBeDropped, "Drop Files", gui::Icon::Warning, gui::Buttons::Ok);
}

// Media follow their commands: the file's folder current, as the chooser leaves it.
bool enterFolderOf(const std::string& path) {
    // On failure the drop stops here with a warning, so the media command never runs from another
    // folder.
    if (base::setCurrentDirectory(base::parentFolder(path))) return true;
    cannotDrop("\"" + path + "\" cannot be reached.");
    return false;
}

}  // namespace

void dropFiles(EditorShell& shell, const std::vector<std::string>& paths) {
    // An empty drop is refused too, with the message counting 0 files.
    if (paths.size() != 1) {
        cannotDrop(std::to_string(paths.size()) + " files were dropped.");
        return;
    }
    const std::string& path = paths.front();
    const std::string name = base::baseName(path);
    if (!base::fileExists(path)) {
        cannotDrop("\"" + name + "\" is not a file.");
        return;
    }
    // Read once before dispatch; the theme branch ignores it, since a theme file opens whether or
    // not one is loaded.
    const bool hasTheme = shell.objects.theme.isLoaded();

    // The .raw filter is tested before the codec, so a .raw is always judged by its byte size,
    // even when the codec could read it.
    if (gui::matchesFilter(FileChooser::kThemeFilter, name)) {
        openThemeFile(shell, path);
    } else if (gui::matchesFilter(FileChooser::kMusicFilter, name)) {
        // Without a theme the Music command is grayed: the drop does nothing either.
        if (hasTheme && enterFolderOf(path)) takeMediaFile(shell, kCmdMusic, path);
    } else if (gui::matchesFilter(FileChooser::kSoundFilter, name)) {
        // A theme has five sounds: the maker says which this one is.
        if (!hasTheme) return;
        // Declining the question gives no command, and the current directory is then left as it
        // was.
        const std::optional<int> command = askWhichSound(shell.objects, name);
        if (command && enterFolderOf(path)) takeMediaFile(shell, *command, path);
    } else if (gui::matchesFilter(FileChooser::kPictureFilter, name)) {
        const std::optional<int> command = pictureCommandFor(path);
        // A wrong size is reported even without a theme, while a right size without a theme does
        // nothing.
        if (!command) {
            cannotDrop("\"" + name + "\" has none of the sizes of a theme's pictures (320 x 240, 70 x 10, "
                                     "100 x 200).");
        } else if (hasTheme && enterFolderOf(path)) {
            takeMediaFile(shell, *command, path);
        }
    } else if (codecReads(shell.checker.codec(), name)) {
        if (hasTheme) importPictureFile(shell, path);
    } else {
        cannotDrop("\"" + name + "\" cannot be dropped here.");
    }
}

}  // namespace vnk::mendrit
