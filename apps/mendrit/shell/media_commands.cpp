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

#include <array>
#include <optional>

namespace vnk::mendrit {

namespace {

struct MediaCommand {
    int id;
    const gui::FileFilter* filter;
    base::Status (theme::Theme::*setter)(const std::string&);  // music and sounds; pictures go by their kind
    const char* step;  // its name in Undo and Redo
    std::optional<theme::PictureKind> picture = std::nullopt;
};

const std::array<MediaCommand, 9> kMediaCommands{{
    {kCmdBackground, &FileChooser::kPictureFilter, nullptr, "Background", theme::PictureKind::Background},
    {kCmdBlocks, &FileChooser::kPictureFilter, nullptr, "Blocks", theme::PictureKind::Blocks},
    {kCmdGameWindow, &FileChooser::kPictureFilter, nullptr, "Game Window", theme::PictureKind::GameWindow},
    {kCmdMusic, &FileChooser::kMusicFilter, &theme::Theme::setMusic, "Music"},
    {kCmdPlaceBlockSound, &FileChooser::kSoundFilter, &theme::Theme::setPlaceBlockSound, "Place Block Sound"},
    {kCmdLinesSound, &FileChooser::kSoundFilter, &theme::Theme::setLinesSound, "1,2,3 Lines Sound"},
    {kCmdFourLinesSound, &FileChooser::kSoundFilter, &theme::Theme::setFourLinesSound, "Kludro (4 Lines) Sound"},
    {kCmdChangeLevelSound, &FileChooser::kSoundFilter, &theme::Theme::setChangeLevelSound, "Change Level Sound"},
    {kCmdGameOverSound, &FileChooser::kSoundFilter, &theme::Theme::setGameOverSound, "Game Over Sound"},
}};

}  // namespace

void chooseMedia(EditorShell& shell, int commandId) {
    for (const MediaCommand& command : kMediaCommands) {
        if (command.id != commandId) continue;
        if (!shell.chooser.choose(*command.filter, std::nullopt)) return;
        takeMediaFile(shell, commandId, shell.chooser.fullPath());
        return;
    }
}

void takeMediaFile(EditorShell& shell, int commandId, const std::string& fullPath) {
    EditorObjects& objects = shell.objects;
    for (const MediaCommand& command : kMediaCommands) {
        if (command.id != commandId) continue;
        offerCopyIntoThemeFolder(objects, fullPath);
        UndoStep step(objects, command.step);
        markThemeChanged(objects);
        // The chooser (or the copy) left the file's folder current: the bare name finds it.
        theme::Theme& theme = objects.theme;
        const std::string name = base::baseName(fullPath);
        const bool taken =
            showIfFailed(command.picture ? theme.setPicture(*command.picture, name) : (theme.*command.setter)(name));
        renderPreview(objects);
        if (taken && command.picture) shell.watcher.follow(*command.picture);
        return;
    }
}

}  // namespace vnk::mendrit
