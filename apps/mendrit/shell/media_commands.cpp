#include "apps/mendrit/shell/media_commands.h"

#include "apps/mendrit/document/show_status.h"
#include "apps/mendrit/document/editor_objects.h"
#include "core/scene/preview_renderer.h"
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/file_chooser.h"
#include "apps/mendrit/shell/media_copy_offer.h"
#include "apps/mendrit/shell/menu_state.h"

#include "core/theme/picture_kinds.h"

#include <array>
#include <optional>

namespace vnk::editor {

namespace {

struct MediaCommand {
    int id;
    const platform::FileFilter* filter;
    Status (Theme::*setter)(const std::string&);  // music and sounds; pictures go by their kind
    std::optional<theme::PictureKind> picture = std::nullopt;
};

const std::array<MediaCommand, 9> kMediaCommands{{
    {kCmdBackground, &FileChooser::kPictureFilter, nullptr, theme::PictureKind::Background},
    {kCmdBlocks, &FileChooser::kPictureFilter, nullptr, theme::PictureKind::Blocks},
    {kCmdGameWindow, &FileChooser::kPictureFilter, nullptr, theme::PictureKind::GameWindow},
    {kCmdMusic, &FileChooser::kMusicFilter, &Theme::setMusic},
    {kCmdPlaceBlockSound, &FileChooser::kSoundFilter, &Theme::setPlaceBlockSound},
    {kCmdLinesSound, &FileChooser::kSoundFilter, &Theme::setLinesSound},
    {kCmdFourLinesSound, &FileChooser::kSoundFilter, &Theme::setFourLinesSound},
    {kCmdChangeLevelSound, &FileChooser::kSoundFilter, &Theme::setChangeLevelSound},
    {kCmdGameOverSound, &FileChooser::kSoundFilter, &Theme::setGameOverSound},
}};

}  // namespace

void chooseMedia(EditorShell& shell, int commandId) {
    EditorObjects& objects = shell.objects;
    FileChooser& chooser = shell.chooser;
    for (const MediaCommand& command : kMediaCommands) {
        if (command.id != commandId) continue;
        if (!chooser.choose(*command.filter, std::nullopt)) return;
        offerCopyIntoThemeFolder(objects, chooser);
        markThemeChanged(objects);
        // The chooser (or the copy) left the file's folder current: the bare name finds it.
        Theme& theme = objects.theme;
        const std::string& name = chooser.fileTitle();
        const bool taken =
            showIfFailed(command.picture ? theme.setPicture(*command.picture, name) : (theme.*command.setter)(name));
        renderPreview(objects);
        if (taken && command.picture) shell.watcher.follow(*command.picture);
        return;
    }
}

}  // namespace vnk::editor
