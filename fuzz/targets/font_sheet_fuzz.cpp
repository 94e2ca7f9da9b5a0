// The font sheet: any bytes as graphics/font.raw, cut into glyphs and drawn.
// The first byte says whether the rest is stretched to the sheet's exact size.
#include "core/raster/bitmap_font.h"
#include "core/raster/font_layout.h"
#include "core/raster/frame_buffer.h"
#include "fuzz/fuzz_support.h"

#include <cstring>

using namespace vnk;
namespace layout = raster::font_layout;

std::vector<std::string> vnkFuzzSeeds() {
    return {std::string("\x01") + "\xff\xff\xff" + std::string(29, '\0'), std::string("\x01\x00\x00\x00", 4),
            std::string("\x00") + std::string(100, '\x80')};
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t sheetBytes = static_cast<std::size_t>(layout::kSheetPixels) * 3;
    std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((data[0] & 1) && !bytes.empty()) {
        std::string exact;
        exact.reserve(sheetBytes);
        while (exact.size() < sheetBytes) exact += bytes;
        exact.resize(sheetBytes);
        bytes.swap(exact);
    }
    const std::string path = vnk::fuzz::writeScratchFile("graphics/font.raw", bytes);

    vnk::raster::FrameBuffer frame;
    vnk::raster::BitmapFont font(frame.pixels(), path, layout::kSheetPixels, layout::kGlyphWidth, layout::kGlyphHeight);
    vnk::fuzz::check(font.hasGlyph('A') == (bytes.size() == sheetBytes), "glyphs only from a whole sheet");
    font.setColor(0xFFFF);
    font.setShadow(data[0] & 2);
    font.setShadowColor(0x1B20);
    // Every character code, each where a text of the preview may stand.
    char text[29] = {};
    for (int c = 0; c < 256; c += 28) {
        for (int i = 0; i < 28; ++i) text[i] = static_cast<char>(c + i);
        font.drawText(text, 4, 100);
    }
    int number = 0;
    std::memcpy(&number, data, std::min<std::size_t>(size, sizeof number));
    font.drawNumber(number, 180, 200);
    return 0;
}
