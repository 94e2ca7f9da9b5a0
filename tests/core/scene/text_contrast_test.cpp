/*
 * Tests checkTextContrast, which takes theme settings and the pictures behind the text and returns
 * Warning findings for text colours under 3:1. It also tests ratioText, which prints those ratios.
 * Each Case is turned into ThemeSettings and LayerPictures, and a case without a background or
 * window passes a null pointer for that layer. The findings must match the expected field and
 * message pairs in order, so an extra or reordered warning fails the case.
 */
#include "core/scene/text_contrast.h"

#include "core/raster/frame_buffer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vnk::scene {
namespace {

using raster::Pixel16;

constexpr Pixel16 kRed = 63488;
constexpr Pixel16 kWhite = 65535;
constexpr Pixel16 kYellow = 65504;
constexpr Pixel16 kMidGrey = 27469;  // 104, 104, 104 in 5-6-5: 1.4:1 to red once blended at 255 over black
constexpr Pixel16 kGrey100 = 25388;  // 100, 100, 100: 1.4:1 to red as it stands

std::vector<Pixel16> filled(int width, int height, Pixel16 color) {
    return std::vector<Pixel16>(static_cast<std::size_t>(width) * height, color);
}

// Black, with white under the "Time" label only.
std::vector<Pixel16> whiteUnderTime() {
    // Rows 191 through 201 and columns 9 through 47 of the 320-wide picture are white, and every
    // other pixel stays black.
    std::vector<Pixel16> picture = filled(320, 240, 0);
    for (int y = 191; y < 202; ++y) {
        for (int x = 9; x < 48; ++x) picture[static_cast<std::size_t>(y) * 320 + x] = kWhite;
    }
    return picture;
}

struct Case {
    const char* what;
    Pixel16 font;
    std::optional<Pixel16> shadow;  // drawn when given
    std::optional<std::vector<Pixel16>> background;
    std::optional<Pixel16> window;  // a game window of one colour
    // The same value goes into both ThemeSettings::windowTransparency and
    // LayerPictures::transparency, so the two never disagree within a case.
    int transparency;
    std::vector<std::pair<std::string, std::string>> expected;  // field, message
};

TEST(TextContrast, WarnsWhereTheTextsStandUnder3To1) {
    const auto hard = [](const std::string& text) { return text + "; texts under 3:1 are hard to read"; };
    const std::vector<Case> cases{
        {"red on a mid-grey window", kRed, std::nullopt, std::nullopt, kMidGrey, 255,
         {{"fontColor", hard("the font colour 63488 stands at 1.4:1 on the game window")}}},
        {"red on the black band over the field, no window: 5:1", kRed, std::nullopt, std::nullopt, std::nullopt, 128,
         {}},
        {"wholly see-through panels show the background", kRed, std::nullopt, filled(320, 240, kGrey100), 0, 0,
         {{"fontColor", hard("the font colour 63488 stands at 1.4:1 on the background")}}},
        {"the lowest text counts: white under one label only", kWhite, std::nullopt, whiteUnderTime(), 0, 64,
         {{"fontColor", hard("the font colour 65535 stands at 1.8:1 on the game window")}}},
        {"black on the darkened field", 0, std::nullopt, std::nullopt, std::nullopt, 128,
         {{"fontColor", hard("the font colour 0 stands at 1.0:1 on the playing field")}}},
        {"a drawn shadow near the font's colour", kYellow, Pixel16{59168}, std::nullopt, std::nullopt, 128,
         {{"fontShadowColor", hard("the font colour 65504 stands at 1.2:1 on its shadow colour 59168")}}},
        {"the same shadow, not drawn", kYellow, std::nullopt, std::nullopt, std::nullopt, 128, {}},
        {"a shadow of the very colour has the checker's own finding", kYellow, kYellow, std::nullopt, std::nullopt,
         128, {}},
    };
    for (const Case& c : cases) {
        theme::ThemeSettings settings;
        settings.fontColor = c.font;
        // When no shadow is given, the shadow colour is still set to 59168, which is near the
        // yellow font. The "not drawn" case therefore shows that an undrawn shadow is ignored, not
        // merely absent.
        settings.useFontShadow = c.shadow ? 1 : 0;
        settings.fontShadowColor = c.shadow.value_or(59168);
        settings.windowTransparency = static_cast<std::uint16_t>(c.transparency);
        // This vector is declared in the loop body, so it outlives the checkTextContrast call that
        // reads it through pictures.gameWindow.
        const std::vector<Pixel16> window = filled(100, 200, c.window.value_or(0));
        LayerPictures pictures;
        // The pointer goes into c's own vector, which lives in cases for the whole loop.
        pictures.background = c.background ? c.background->data() : nullptr;
        pictures.gameWindow = c.window ? window.data() : nullptr;
        pictures.transparency = c.transparency;
        std::vector<std::pair<std::string, std::string>> found;
        for (const theme::Finding& f : checkTextContrast(settings, pictures)) {
            EXPECT_EQ(f.severity, theme::Severity::Warning) << c.what;
            found.emplace_back(f.field, f.message);
        }
        EXPECT_EQ(found, c.expected) << c.what;
    }
}

TEST(TextContrast, FiguresAreCutToTenthsNeverRoundedUpTo3) {
    // 2.999 must print as 2.9, not 3.0, so a ratio just under the limit never looks as if it
    // passed.
    EXPECT_EQ(ratioText(2.999), "2.9");
    EXPECT_EQ(ratioText(1.0), "1.0");
    // The cut applies to large ratios too: white on black prints as 20.9.
    EXPECT_EQ(ratioText(contrastRatio(relativeLuminance(kWhite), relativeLuminance(0))), "20.9");
}

}  // namespace
}  // namespace vnk::scene
