/*
 * Maps each Graphics and Media command to the file filter it offers and the Theme setter that
 * takes the chosen file. chooseMedia finds the command's entry and lets the user pick a file. It
 * then marks the theme changed, hands over the bare file name and redraws the preview. An unknown
 * id or a cancelled choice changes nothing.
 */
#include "editor/shell/media_commands.h"

#include "editor/document/editor_objects.h"
#include "editor/preview/preview_renderer.h"
#include "editor/shell/command_ids.h"
#include "editor/shell/file_chooser.h"
#include "editor/shell/menu_state.h"

#include <array>
#include <optional>

namespace vnk::editor {

namespace {

struct MediaCommand {
    int id;
    const platform::FileFilter* filter;
    // A pointer to a member function, called on the editor's Theme through .*.
    bool (Theme::*setter)(const std::string&);
};

// Each id appears once, and the loop stops at the first match.
const std::array<MediaCommand, 9> kMediaCommands{{
    {kCmdBackground, &FileChooser::kPictureFilter, &Theme::setBackground},
    {kCmdBlocks, &FileChooser::kPictureFilter, &Theme::setBlocks},
    {kCmdGameWindow, &FileChooser::kPictureFilter, &Theme::setGameWindow},
    {kCmdMusic, &FileChooser::kMusicFilter, &Theme::setMusic},
    {kCmdPlaceBlockSound, &FileChooser::kSoundFilter, &Theme::setPlaceBlockSound},
    {kCmdLinesSound, &FileChooser::kSoundFilter, &Theme::setLinesSound},
    {kCmdFourLinesSound, &FileChooser::kSoundFilter, &Theme::setFourLinesSound},
    {kCmdChangeLevelSound, &FileChooser::kSoundFilter, &Theme::setChangeLevelSound},
    {kCmdGameOverSound, &FileChooser::kSoundFilter, &Theme::setGameOverSound},
}};

}  // namespace

void chooseMedia(EditorObjects& objects, FileChooser& chooser, int commandId) {
    for (const MediaCommand& command : kMediaCommands) {
        if (command.id != commandId) continue;
        if (!chooser.choose(*command.filter, std::nullopt)) return;
        markThemeChanged(objects);
        // The chooser left the file's folder current: the bare name finds it.
        (objects.theme.*command.setter)(chooser.fileTitle());
        renderPreview(objects);
        return;
    }
}

}  // namespace vnk::editor
