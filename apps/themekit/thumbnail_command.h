#pragma once

#include <cstdio>
#include <string>

namespace vnk::themekit {

// `themekit thumbnail INPUT OUTPUT SIZE`, the desktop's thumbnailer: a PNG of
// a theme file's preview (rendered with `gameFolder`'s font and info panel;
// pictures the theme cannot find stay black, as a file manager may show the
// file alone) or of a theme package's preview.png, scaled so that its longer
// side is SIZE pixels. 0 done, 1 no preview to be had, 2 a wrong SIZE.
int runThumbnail(const std::string& input, const std::string& output, const std::string& size,
                 const std::string& gameFolder, std::FILE* err);

}  // namespace vnk::themekit
