/*
 * Maps each Graphics and Media command to its file filter, theme setter and undo name in one
 * table, which both the chooser path and the dropped-file path search by command id. takeMediaFile
 * offers to copy the file into the theme folder, opens an undo step, marks the theme changed and
 * hands the bare name to the theme. After that, a picture is followed by the watcher, while music
 * or a sound is judged in the background and warns only when the game cannot play it.
 */
#include "apps/mendrit/shell/media_commands.h"

#include "apps/mendrit/document/editor_objects.h"
#include "apps/mendrit/document/show_status.h"
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/file_chooser.h"
#include "apps/mendrit/shell/media_copy_offer.h"
#include "apps/mendrit/shell/menu_state.h"
#include "core/scene/preview_renderer.h"

#include "base/files.h"
#include "core/theme/picture_kinds.h"
#include "core/theme/theme_check.h"
#include "platform/gui/main_window.h"
#include "platform/gui/message_box.h"

#include <array>
#include <optional>
#include <vector>

namespace vnk::mendrit {

namespace {

struct MediaCommand {
    int id;
    const gui::FileFilter* filter;
    base::Status (theme::Theme::*setter)(const std::string&);  // music and sounds; pictures go by their kind
    const char* step;  // its name in Undo and Redo
    // Having a value is what marks a picture command in takeMediaFile.
    std::optional<theme::PictureKind> picture = std::nullopt;
    // Left 0 for pictures, which never reach judgePick.
    std::size_t field = 0;  // music and sounds: the name field
};

const std::array<MediaCommand, 9> kMediaCommands{{
    {kCmdBackground, &FileChooser::kPictureFilter, nullptr, "Background", theme::PictureKind::Background},
    {kCmdBlocks, &FileChooser::kPictureFilter, nullptr, "Blocks", theme::PictureKind::Blocks},
    {kCmdGameWindow, &FileChooser::kPictureFilter, nullptr, "Game Window", theme::PictureKind::GameWindow},
    {kCmdMusic, &FileChooser::kMusicFilter, &theme::Theme::setMusic, "Music", std::nullopt, theme::kMusicField},
    {kCmdPlaceBlockSound, &FileChooser::kSoundFilter, &theme::Theme::setPlaceBlockSound, "Place Block Sound",
     std::nullopt, theme::kFirstSoundField},
    {kCmdLinesSound, &FileChooser::kSoundFilter, &theme::Theme::setLinesSound, "1,2,3 Lines Sound", std::nullopt,
     theme::kFirstSoundField + 1},
    {kCmdFourLinesSound, &FileChooser::kSoundFilter, &theme::Theme::setFourLinesSound, "Kludro (4 Lines) Sound",
     std::nullopt, theme::kFirstSoundField + 2},
    {kCmdChangeLevelSound, &FileChooser::kSoundFilter, &theme::Theme::setChangeLevelSound, "Change Level Sound",
     std::nullopt, theme::kFirstSoundField + 3},
    {kCmdGameOverSound, &FileChooser::kSoundFilter, &theme::Theme::setGameOverSound, "Game Over Sound", std::nullopt,
     theme::kFirstSoundField + 4},
}};

// Music or a sound just picked is judged off the window's thread; a file the
// game cannot play then gets Check Theme's words for it. The pick stands.
void judgePick(EditorShell& shell, const MediaCommand& command, const std::string& fullPath,
               const std::string& name) {
    const std::size_t field = command.field;
    theme::ThemeChecker& checker = shell.checker;
    // The job captures the checker by reference and the path by value; the completion captures the
    // shell by reference.
    shell.mediaJudging.start<std::optional<theme::Finding>>(
        [&checker, field, fullPath]() -> std::optional<theme::Finding> {
            const theme::MediaRole role = field == theme::kMusicField ? theme::MediaRole::Music : theme::MediaRole::Sound;
            std::vector<theme::Finding> found =
                checker.judgeMediaFiles({{std::string(theme::kNameFieldNames[field]), role, fullPath}});
            // No finding means the file plays, and only the first finding is passed back.
            if (found.empty()) return std::nullopt;
            return std::move(found.front());
        },
        [&shell, field, name, caption = std::string(command.step)](std::optional<theme::Finding> finding) {
            // Warnings and lesser findings are dropped without a word; only an error is shown.
            if (!finding || finding->severity != theme::Severity::Error) return;
            // Another pick has taken its place meanwhile: the verdict no longer concerns the theme.
            if (*shell.objects.theme.names.fields()[field] != name) return;
            gui::messageBox(shell.objects.window, theme::findingLine(*finding), caption, gui::Icon::Warning,
                            gui::Buttons::Ok);
        });
}

}  // namespace

void chooseMedia(EditorShell& shell, int commandId) {
    // An id not in the table falls out of the loop and does nothing.
    for (const MediaCommand& command : kMediaCommands) {
        if (command.id != commandId) continue;
        // A cancelled chooser ends the command without touching the theme.
        if (!shell.chooser.choose(*command.filter, std::nullopt)) return;
        takeMediaFile(shell, commandId, shell.chooser.fullPath());
        return;
    }
}

void takeMediaFile(EditorShell& shell, int commandId, const std::string& fullPath) {
    EditorObjects& objects = shell.objects;
    for (const MediaCommand& command : kMediaCommands) {
        if (command.id != commandId) continue;
        // The copy offer comes first so that, on Yes, the theme folder is current before the
        // setter opens the name.
        offerCopyIntoThemeFolder(objects, fullPath);
        UndoStep step(objects, command.step);
        // The theme is marked changed before the setter runs, so a refused file still counts as a
        // change.
        markThemeChanged(objects);
        // The chooser (or the copy) left the file's folder current: the bare name finds it.
        theme::Theme& theme = objects.theme;
        const std::string name = base::baseName(fullPath);
        const bool taken =
            showIfFailed(command.picture ? theme.setPicture(*command.picture, name) : (theme.*command.setter)(name));
        renderPreview(objects);
        if (taken && command.picture) shell.watcher.follow(*command.picture);
        if (taken && !command.picture) judgePick(shell, command, fullPath, name);
        return;
    }
}

}  // namespace vnk::mendrit
