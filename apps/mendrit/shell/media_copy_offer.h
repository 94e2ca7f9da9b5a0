#pragma once

#include <string>

namespace vnk::mendrit {

struct EditorObjects;

// A media file just chosen (or dropped) outside the theme's folder would not be stored at
// Save: offers to copy it there. Yes copies it (asking before replacing a file
// of that name) and makes the theme's folder current, so the bare name opens
// the copy; No, or a copy that fails, leaves everything as it was.
void offerCopyIntoThemeFolder(EditorObjects& objects, const std::string& fullPath);

// After a save: one message naming the media files that lie outside the
// theme's folder, whose names the theme file therefore does not hold.
void reportUnstoredNames(const EditorObjects& objects);

}  // namespace vnk::mendrit
