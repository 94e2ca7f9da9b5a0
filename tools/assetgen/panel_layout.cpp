/*
 * Builds a picture by running a layout file line by line. Each line's work sits inside a try, so
 * any std::runtime_error it raises, including those from reading an XPM or drawing text, is thrown
 * again with the layout path and 1-based line number in front. The size line creates the picture
 * and every other directive draws onto it.
 */
#include "tools/assetgen/panel_layout.h"

#include "tools/assetgen/text_file.h"
#include "tools/assetgen/xpm_reader.h"

#include <optional>
#include <sstream>
#include <stdexcept>

namespace vnk::assetgen {

namespace {

bool sideFits(int side) { return side > 0 && side <= kMaxPictureSide; }

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // A path with no slash lies in the current folder: "panel.txt" gives "." and "art/panel.txt"
    // gives "art".
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

}  // namespace

Picture composePanel(const std::string& layoutPath, const GlyphArt& font) {
    const std::vector<std::string> lines = splitLines(readTextFile(layoutPath));
    std::optional<Picture> panel;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        try {
            std::istringstream in(lines[i]);
            std::string verb;
            // Blank lines and lines whose first word begins with "//" are skipped.
            if (!(in >> verb) || verb.rfind("//", 0) == 0) continue;
            if (verb == "size") {
                int w = 0, h = 0;
                if (!(in >> w >> h) || !sideFits(w) || !sideFits(h)) throw std::runtime_error("size W H");
                // A later size line replaces the picture, dropping whatever was drawn before it.
                panel.emplace(w, h, kOpaqueBlack);
                continue;
            }
            if (!panel) throw std::runtime_error("size must come first");
            if (verb == "fill") {
                int x = 0, y = 0, w = 0, h = 0;
                std::string colour;
                if (!(in >> x >> y >> w >> h >> colour) || !sideFits(w) || !sideFits(h)) {
                    throw std::runtime_error("fill X Y W H #RRGGBB");
                }
                Picture block(w, h, parseXpmColour(colour));
                drawPicture(*panel, block, x, y);
            } else if (verb == "image") {
                std::string file;
                int x = 0, y = 0, scale = 1;
                if (!(in >> file >> x >> y)) throw std::runtime_error("image FILE X Y [SCALE]");
                // With no fourth word scale stays 1; a fourth word that is not a number fails the
                // line.
                if (!(in >> scale) && !in.eof()) throw std::runtime_error("image FILE X Y [SCALE]");
                if (scale < 1 || scale > kMaxScale) throw std::runtime_error("scale 1 to " + std::to_string(kMaxScale));
                drawPicture(*panel, readXpmFile(folderOf(layoutPath) + "/" + file), x, y, scale);
            } else if (verb == "text") {
                int x = 0, y = 0;
                std::string inkText, shadowText;
                if (!(in >> x >> y >> inkText >> shadowText)) throw std::runtime_error("text X Y #INK #SHADOW TEXT");
                std::string text;
                // The text is the rest of the line after leading blanks, with its inner spaces
                // kept, and may be empty.
                std::getline(in >> std::ws, text);
                std::optional<Argb> shadow;
                // A shadow word of "-" draws the text with no shadow.
                if (shadowText != "-") shadow = parseXpmColour(shadowText);
                font.drawText(*panel, x, y, text, parseXpmColour(inkText), shadow);
            } else {
                throw std::runtime_error("unknown directive " + verb);
            }
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(layoutPath + ":" + std::to_string(i + 1) + ": " + e.what());
        }
    }
    if (!panel) throw std::runtime_error(layoutPath + ": no size given");
    return *panel;
}

}  // namespace vnk::assetgen
