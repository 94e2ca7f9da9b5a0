#pragma once

#include <cstdio>
#include <string>

namespace vnk::themekit {

// `themekit thumbnail INPUT OUTPUT SIZE`, the desktop's thumbnailer: a PNG of
// a theme file's preview (rendered with `gameFolder`'s font and info panel;
// none when a picture the theme names cannot be read, as in a sandbox that
// shows the file alone) or of a theme package's preview.png (nothing else of
// it unpacked; a PNG of a few megapixels at most), scaled so that its longer
// side is SIZE pixels. 0 done, 1 no preview to be had, 2 a wrong SIZE.
// The thumbnailer's own bounds on memory and processor time, set by the
// program before it runs the command: whatever the file holds, it cannot take
// the machine of the file manager that asked.
void boundThumbnailProcess();

int runThumbnail(const std::string& input, const std::string& output, const std::string& size,
                 const std::string& gameFolder, std::FILE* err);

}  // namespace vnk::themekit
