// fontshot: draws every glyph of a font sheet into a frame the way the preview
// does (coloured, with its shadow trail), converts it to screen colours and
// saves it scaled up, so the art can be judged by eye.
//
//   fontshot FONT.raw OUT.png [GAMEINFO.raw]
#include "base/file_io.h"
#include "core/raster/bitmap_font.h"
#include "core/raster/font_layout.h"
#include "core/raster/frame_buffer.h"
#include "core/raster/raw_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// Each frame pixel becomes a kScale x kScale square in the saved PNG.
constexpr int kScale = 4;

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 is for wrong usage; 1 is for a font without 'A' or a failed save.
    if (argc != 3 && argc != 4) {
        std::fputs("usage: fontshot FONT.raw OUT.png [GAMEINFO.raw]\n", stderr);
        return 2;
    }
    using vnk::raster::Pixel16;
    vnk::raster::FrameBuffer frame;
    namespace layout = vnk::raster::font_layout;
    vnk::raster::BitmapFont font(frame.pixels(), argv[1], layout::kSheetPixels, layout::kGlyphWidth,
                                 layout::kGlyphHeight);
    // Load problems are printed but do not stop the run; only a sheet without 'A' ends it.
    for (const std::string& error : font.loadErrors()) std::fprintf(stderr, "%s\n", error.c_str());
    if (!font.hasGlyph('A')) return 1;

    // A mid-grey ground so both ink and shadow show against it.
    std::vector<Pixel16> ground(320 * 240, vnk::raster::pixelFromRgb(70, 80, 100));
    // Fills the frame's top-left 320 x 240 area with the ground before any glyph is drawn.
    frame.copyRect(ground.data(), 0, 0, 0, 0, 320, 240, 0);

    const Pixel16 colours[] = {0xFFE0, 0xFFFF, 0x07FF, 0xF81F, 0xFD20, 0x87F0};
    font.setShadow(true);
    font.setShadowColor(0x0000);
    const std::string_view all = layout::kCharacters;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // Glyphs go 26 to a row, 12 pixels apart across and 16 apart down; character 27 lands in
        // row 1, column 1, at (16, 22).
        const int row = static_cast<int>(i / 26);
        const int col = static_cast<int>(i % 26);
        // The colour index moves on by one each row, so a column does not repeat its colour; i =
        // 27 uses colours[(1 + 27) % 6], which is colours[4].
        font.setColor(colours[(i / 26 + i) % 6]);
        font.drawGlyph(static_cast<unsigned char>(all[i]), 4 + col * 12, 6 + row * 16);
    }
    font.setColor(0xFFFF);
    font.setShadowColor(0x1B20);
    font.drawText("The quick brown fox jumps over", 4, 60);
    font.drawText("the lazy dog! \"Kludro\" & (Next)", 4, 76);
    font.drawText("Lines 21, Level 2? It's 1:34.", 4, 92);
    font.setColor(0xFFE0);
    font.setShadowColor(0x0000);
    font.drawText("Score -36500 Time gjpqy", 4, 108);
    font.setShadow(false);
    font.drawText("No shadow: Hamburgefonstiv", 4, 124);

    // The optional third file is a 70 x 96 panel. When it reads, blendRect puts a field colour
    // into the frame at (229, 140) and copyRectKeyed then copies the panel on top; if it does not
    // read, the step is silently skipped.
    if (argc == 4) {
        std::vector<Pixel16> panel(70 * 96);
        if (vnk::raster::readRawImage(panel.data(), argv[3], panel.size())) {
            std::vector<Pixel16> field(100 * 200, vnk::raster::pixelFromRgb(40, 60, 160));
            frame.blendRect(field.data(), 0, 0, 229, 140, 70, 96, 160, 100);
            frame.copyRectKeyed(panel.data(), 0, 0, 229, 140, 70, 96, 0);
        }
    }

    // The PNG is built from frame.surface(), which is read only after present().
    frame.present();
    const vnk::raster::Surface& s = frame.surface();
    QImage image(s.width * kScale, s.height * kScale, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        // Nearest-neighbour enlargement: output pixel (9, 5) takes surface pixel (2, 1).
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, s.at(x / kScale, y / kScale));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The PNG is encoded into memory first, so the file is written in a single replaceFile call.
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return 1;
    if (!vnk::base::replaceFile(argv[2], std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        std::fprintf(stderr, "fontshot: cannot write %s%s\n", argv[2], vnk::base::writeFailureCause().c_str());
        return 1;
    }
    return 0;
}
