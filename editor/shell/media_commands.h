#pragma once

namespace vnk::editor {

struct EditorObjects;
class FileChooser;

// The nine Graphics and Media commands (105 to 113): pick a file, mark the
// theme changed, hand its bare name to the theme, compose the preview. A file
// the theme refuses still leaves the theme marked changed.
void chooseMedia(EditorObjects& objects, FileChooser& chooser, int commandId);

}  // namespace vnk::editor
