// assetgen: turns the readable source art in assets/ into what the programs load.
//
//   assetgen font  OUT.raw GLYPHS.txt...           the 320 x 50 font sheet
//   assetgen panel LAYOUT.txt OUT.raw GLYPHS.txt...  a picture composed by a layout file
//   assetgen raw   IN.xpm OUT.raw                  an XPM as a headerless .raw
//   assetgen cpp   NAME IN.xpm OUT.cpp             an XPM compiled into a program
//   assetgen png   IN.xpm OUT.png SIZE             an XPM scaled to SIZE x SIZE, as a PNG (icons)
//
// The cpp form gives `void vnk::assets::registerImage_NAME()`, which registers
// the picture under NAME (platform/gui/resources.h); "None" pixels become 0x00000000.
// To embed an icon or banner in a program, in its CMakeLists.txt:
//
//   add_custom_command(OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/banner_129.cpp
//     COMMAND assetgen cpp 129 ${PROJECT_SOURCE_DIR}/assets/launcher/banner.xpm
//             ${CMAKE_CURRENT_BINARY_DIR}/banner_129.cpp
//     DEPENDS assetgen ${PROJECT_SOURCE_DIR}/assets/launcher/banner.xpm)
//   target_sources(Quorvel PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/banner_129.cpp)
//
// then declare `namespace vnk::assets { void registerImage_129(); }` and call it at start-up
// (the vnk_embedded_image() helper in cmake/VnkTargets.cmake does the first part).
#include "core/raster/font_layout.h"
#include "tools/assetgen/glyph_art.h"
#include "tools/assetgen/panel_layout.h"
#include "tools/assetgen/picture.h"
#include "tools/assetgen/picture_scale.h"
#include "tools/assetgen/png_file.h"
#include "tools/assetgen/xpm_reader.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

vnk::assetgen::GlyphArt readGlyphs(const std::vector<std::string>& files) {
    vnk::assetgen::GlyphArt art(vnk::raster::font_layout::kGlyphWidth, vnk::raster::font_layout::kGlyphHeight);
    for (const std::string& file : files) art.readFile(file);
    return art;
}

int usage() {
    std::fputs("usage: assetgen font OUT.raw GLYPHS.txt...\n"
               "       assetgen panel LAYOUT.txt OUT.raw GLYPHS.txt...\n"
               "       assetgen raw IN.xpm OUT.raw\n"
               "       assetgen cpp NAME IN.xpm OUT.cpp\n"
               "       assetgen png IN.xpm OUT.png SIZE\n",
               stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return usage();
    const std::string& mode = args[0];
    try {
        using namespace vnk::assetgen;
        if (mode == "font" && args.size() >= 3) {
            writeRaw(buildFontSheet(readGlyphs({args.begin() + 2, args.end()})), args[1]);
        } else if (mode == "panel" && args.size() >= 4) {
            writeRaw(composePanel(args[1], readGlyphs({args.begin() + 3, args.end()})), args[2]);
        } else if (mode == "raw" && args.size() == 3) {
            writeRaw(readXpmFile(args[1]), args[2]);
        } else if (mode == "cpp" && args.size() == 4) {
            writeCppSource(readXpmFile(args[2]), args[1], args[3]);
        } else if (mode == "png" && args.size() == 4) {
            const int size = std::stoi(args[3]);
            writePng(scaledPicture(readXpmFile(args[1]), size, size), args[2]);
        } else {
            return usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
