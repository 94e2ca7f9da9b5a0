/*
 * Measures how readable the theme's font colour is on the screen players see. It draws the screen
 * layer from the background and game-window pictures into a local frame. It then averages the
 * luminance under each panel text of the sample scene and under the field's first text line, and
 * compares the font with the ground where the contrast is lowest. A second check compares the font
 * with its shadow colour. The folder overload reads both pictures first and returns no findings
 * when either named file cannot be read.
 */
#include "core/scene/text_contrast.h"

#include "base/files.h"
#include "core/raster/font_layout.h"
#include "core/raster/raw_image.h"
#include "core/scene/screen_layout.h"
#include "core/theme/picture_kinds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

namespace vnk::scene {

namespace {

using screen_layout::Area;

constexpr int kTextHeight = raster::font_layout::kGlyphHeight;
constexpr int kAdvance = raster::font_layout::kGlyphWidth + 1;

// sRGB's curve for each 8-bit channel value, to light.
const std::array<double, 256>& linearChannels() {
    // Filled once with all 256 linear values, so each pixel's luminance needs only three lookups.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const double c = i / 255.0;
            // The sRGB transfer curve is a straight line up to 0.04045 and a 2.4 power above it; 0
            // gives 0 and 255 gives 1.0.
            t[static_cast<std::size_t>(i)] = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    return table;
}

// The light the eye gets from an area: the mean of its pixels' luminance.
double meanLuminance(const raster::FrameBuffer& frame, const Area& a) {
    double sum = 0;
    for (int y = a.y; y < a.y + a.h; ++y) {
        // Frame rows are kWidth pixels apart, and nothing here clips, so the area must lie wholly
        // inside the frame.
        for (int x = a.x; x < a.x + a.w; ++x) sum += relativeLuminance(frame.pixels()[y * raster::FrameBuffer::kWidth + x]);
    }
    return sum / (a.w * a.h);
}

// What lies under one text, and what a maker calls that place.
struct Ground {
    double luminance;
    const char* where;
};

std::vector<Ground> groundsUnderTexts(const LayerPictures& pictures) {
    raster::FrameBuffer frame;
    drawScreenLayer(frame, pictures);
    std::vector<Ground> grounds;
    if (pictures.gameWindow) {
        // Wholly see-through panels show the background alone.
        const char* where = pictures.transparency == 0 ? "the background" : "the game window";
        forEachPanelText(sampleScene(), [&](std::string_view text, int x, int y) {
            // A text of n glyphs spans n*kAdvance-1 pixels, since the gap after the last glyph is
            // left out; a five-letter label gives 5*kAdvance-1.
            const Area a{x, y, static_cast<int>(text.size()) * kAdvance - 1, kTextHeight};
            grounds.push_back({meanLuminance(frame, a), where});
        });
    }
    // The game's lines over the field ("PAUSED"...) on their darkened band.
    const FieldBand band = drawFieldBand(frame, 1);
    const Area line{screen_layout::kField.x, band.firstLineY, screen_layout::kField.w, kTextHeight};
    // Pushed in every case, so grounds is never empty and the min_element in checkTextContrast
    // never returns end.
    grounds.push_back({meanLuminance(frame, line), "the playing field"});
    return grounds;
}

std::string hardToRead(std::uint16_t color, double ratio, const std::string& ground) {
    // With a ratio of 2.95, the message reads "...stands at 2.9:1 on the background...".
    return "the font colour " + std::to_string(color) + " stands at " + ratioText(ratio) + ":1 on " + ground +
           "; texts under 3:1 are hard to read";
}

// A picture the settings name, read from the folder; nothing when it cannot be.
std::optional<std::vector<raster::Pixel16>> readPicture(const theme::ThemeSettings& settings,
                                                        theme::PictureKind kind, const std::string& folder,
                                                        bool& unreadable) {
    const theme::PictureKindInfo& info = theme::pictureKindInfo(kind);
    const std::string& name = settings.names[info.field];
    // An unnamed picture is simply absent, which does not make the check fail.
    if (name.empty()) return std::nullopt;
    std::string error;
    const auto bytes = raster::readRawPictureQuietly(base::joinPath(folder, name), info.pixelCount(), error);
    if (!bytes) {
        // Only ever set, never cleared, so a failure in either of the two reads is remembered.
        unreadable = true;
        return std::nullopt;
    }
    std::vector<raster::Pixel16> pixels(info.pixelCount());
    // The file's RGB bytes are turned into the screen's 16-bit pixels, one per picture pixel.
    raster::pixelsFromRgb(bytes->data(), pixels.data(), pixels.size());
    return pixels;
}

}  // namespace

double relativeLuminance(raster::Pixel16 color) {
    const raster::Rgb32 c = raster::screenColor(color);
    const auto& light = linearChannels();
    // The standard weights make green count most and blue least.
    return 0.2126 * light[raster::redOf(c)] + 0.7152 * light[raster::greenOf(c)] + 0.0722 * light[raster::blueOf(c)];
}

double contrastRatio(double luminanceA, double luminanceB) {
    const auto [darker, lighter] = std::minmax(luminanceA, luminanceB);
    // White on black gives 1.05/0.05 = 21, and equal colours give 1.
    return (lighter + 0.05) / (darker + 0.05);
}

std::string ratioText(double ratio) {
    // The ratio is floored in tenths, so 2.99 becomes 29 and then "2.9"; ratios are never below 1,
    // so the digits are never negative.
    const long tenths = static_cast<long>(std::floor(ratio * 10));
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::vector<theme::Finding> checkTextContrast(const theme::ThemeSettings& settings, const LayerPictures& pictures) {
    std::vector<theme::Finding> out;
    const double font = relativeLuminance(settings.fontColor);
    const std::vector<Ground> grounds = groundsUnderTexts(pictures);
    // The ground with the lowest ratio counts; among equal ones, the first in the list wins.
    const auto worst = std::min_element(grounds.begin(), grounds.end(), [&](const Ground& a, const Ground& b) {
        return contrastRatio(font, a.luminance) < contrastRatio(font, b.luminance);
    });
    const double onScreen = contrastRatio(font, worst->luminance);
    // At most one warning is given for all the grounds together, naming the worst place.
    if (onScreen < kReadableContrast) {
        out.push_back({theme::Severity::Warning, "fontColor", hardToRead(settings.fontColor, onScreen, worst->where)});
    }
    // A shadow of the very same colour has a finding of its own.
    if (settings.useFontShadow != 0 && settings.fontShadowColor != settings.fontColor) {
        const double onShadow = contrastRatio(font, relativeLuminance(settings.fontShadowColor));
        if (onShadow < kReadableContrast) {
            out.push_back({theme::Severity::Warning, "fontShadowColor",
                           hardToRead(settings.fontColor, onShadow,
                                      "its shadow colour " + std::to_string(settings.fontShadowColor))});
        }
    }
    return out;
}

std::vector<theme::Finding> checkTextContrast(const theme::ThemeSettings& settings, const std::string& folder) {
    bool unreadable = false;
    const auto background = readPicture(settings, theme::PictureKind::Background, folder, unreadable);
    const auto window = readPicture(settings, theme::PictureKind::GameWindow, folder, unreadable);
    // Both reads run before this test, so a failure in either one ends the check.
    if (unreadable) return {};
    LayerPictures pictures;
    // The pictures only borrow the vectors' storage, which lives until the call below returns.
    pictures.background = background ? background->data() : nullptr;
    pictures.gameWindow = window ? window->data() : nullptr;
    pictures.transparency = settings.windowTransparency;
    return checkTextContrast(settings, pictures);
}

}  // namespace vnk::scene
