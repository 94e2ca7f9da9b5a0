// The four fits of a picture whose proportions differ from the kind's: where
// the picture, the bars and the kept centre land, to the pixel.
#include "apps/themekit/png_writer.h"
#include "apps/themekit/themekit_commands.h"
#include "core/raster/picture_import.h"

#include "tests/apps/themekit/capture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <QImage>
#include <gtest/gtest.h>

namespace vnk::themekit {
namespace {

using vnk::testing::readBytes;
using vnk::testing::TempFolder;

constexpr QRgb kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kBlue = 0xFF0000FF, kBlack = 0xFF000000;

// Three bands across the picture's long side: red, green, blue. The green
// band is exactly what Fill keeps of a wide 200 x 50 (columns 66 to 132) and
// of a tall 50 x 200 (rows 81 to 118) laid on a background.
QImage bands(int w, int h) {
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int along = w >= h ? x : y;
            image.setPixel(x, y, along < (w >= h ? 66 : 81) ? kRed : along < (w >= h ? 133 : 119) ? kGreen : kBlue);
        }
    }
    return image;
}

QRgb rawPixel(const std::vector<std::uint8_t>& raw, int width, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return qRgb(raw[at], raw[at + 1], raw[at + 2]);
}

TEST(PictureFitsTest, EachFitLaysThePictureWhereItSays) {
    struct Spot {
        int x, y;
        QRgb colour;
    };
    struct Case {
        const char* fit;
        int w, h;
        std::vector<Spot> spots;
    };
    // On a 320 x 240 background.
    const Case cases[] = {
        // 200 x 50 fits as 320 x 80 between bars of 80 rows.
        {"fit", 200, 50, {{0, 79, kBlack}, {0, 80, kRed}, {319, 80, kBlue}, {160, 159, kGreen}, {0, 160, kBlack}}},
        // 50 x 200 fits as 60 x 240 between bars of 130 columns.
        {"fit", 50, 200, {{129, 0, kBlack}, {130, 0, kRed}, {189, 239, kBlue}, {160, 120, kGreen}, {190, 0, kBlack}}},
        // Fill keeps the centre band alone, corner to corner.
        {"fill", 200, 50, {{0, 0, kGreen}, {319, 0, kGreen}, {0, 239, kGreen}, {319, 239, kGreen}}},
        {"fill", 50, 200, {{0, 0, kGreen}, {319, 0, kGreen}, {0, 239, kGreen}, {319, 239, kGreen}}},
        // Stretch takes it all, the proportions lost.
        {"stretch", 200, 50, {{0, 0, kRed}, {104, 239, kRed}, {160, 120, kGreen}, {214, 0, kBlue}, {319, 239, kBlue}}},
        {"scale", 50, 200, {{0, 0, kRed}, {319, 95, kRed}, {160, 120, kGreen}, {0, 144, kBlue}, {319, 239, kBlue}}},
        // Crop at 1:1: the smaller picture in the middle, black around it.
        {"crop", 200, 50, {{59, 95, kBlack}, {60, 94, kBlack}, {60, 95, kRed}, {259, 144, kBlue}, {260, 144, kBlack}}},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        const QImage picture = bands(c.w, c.h);
        ASSERT_TRUE(picture.save("bands.png"));
        Capture out, err;
        ASSERT_EQ(run({"import", "bands.png", "bg.raw", "--as", "background", "--fit", c.fit}, out.file(), err.file()),
                  kExitOk)
            << err.text();
        const std::vector<std::uint8_t> raw = readBytes("bg.raw");
        ASSERT_EQ(raw.size(), 320u * 240 * 3);
        for (const Spot& s : c.spots) {
            EXPECT_EQ(rawPixel(raw, 320, s.x, s.y), s.colour)
                << c.fit << " " << c.w << "x" << c.h << " at " << s.x << "," << s.y;
        }
        // Decoded a row at a time from the file or fitted whole in memory: the same bytes.
        raster::DecodedPicture whole(c.w, c.h);
        for (int y = 0; y < c.h; ++y) {
            for (int x = 0; x < c.w; ++x) whole.at(x, y) = picture.pixel(x, y);
        }
        const auto fitted = raster::rawPictureBytes(whole, theme::PictureKind::Background,
                                                    *raster::pictureFitNamed(c.fit));
        ASSERT_TRUE(fitted);
        EXPECT_TRUE(std::equal(raw.begin(), raw.end(), fitted->begin(), fitted->end(),
                               [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }))
            << c.fit << " " << c.w << "x" << c.h;
    }
}

TEST(PictureFitsTest, BarsTakeTheColourChosen) {
    raster::DecodedPicture wide(200, 50, raster::rgb(255, 0, 0));
    const raster::Rgb32 bars = raster::rgb(10, 20, 30);
    const auto raw = raster::rawPictureBytes(wide, theme::PictureKind::Background, raster::PictureFit::Fit, bars);
    ASSERT_TRUE(raw);
    const raster::Surface surface = raster::surfaceFromRawBytes(*raw, theme::PictureKind::Background);
    EXPECT_EQ(surface.at(0, 0), bars);
    EXPECT_EQ(surface.at(319, 239), bars);
    EXPECT_EQ(surface.at(0, 80), raster::rgb(255, 0, 0));
    // The other fits leave nothing for bars.
    const auto crop = raster::rawPictureBytes(wide, theme::PictureKind::Background, raster::PictureFit::Crop, bars);
    EXPECT_EQ(raster::surfaceFromRawBytes(*crop, theme::PictureKind::Background).at(0, 0), raster::kBlack);
}

}  // namespace
}  // namespace vnk::themekit
