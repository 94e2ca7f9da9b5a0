// Photos as cameras and phones leave them: turned by their EXIF orientation,
// cut short by a broken copy, and far larger than any theme picture.
#include "apps/themekit/png_writer.h"
#include "platform/image_io/qt_picture_codec.h"
#include "apps/themekit/themekit_commands.h"
#include "core/raster/picture_import.h"
#include "platform/image_io/picture_ends.h"

#include "tests/apps/themekit/capture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vnk::themekit {
namespace {

namespace fs = std::filesystem;
using vnk::testing::readBytes;
using vnk::testing::TempFolder;
using vnk::testing::writeBytes;

std::vector<std::uint8_t> imageBytes(const QImage& image, const char* format, int quality = 90) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, quality));
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

std::vector<std::uint8_t> jpegBytes(const QImage& image, int quality = 90) {
    return imageBytes(image, "JPEG", quality);
}

// An APP1 segment holding only the EXIF orientation, put right after SOI.
std::vector<std::uint8_t> withOrientation(std::vector<std::uint8_t> jpeg, std::uint8_t orientation) {
    const std::vector<std::uint8_t> exif = {
        0xFF, 0xE1, 0x00, 34, 'E', 'x', 'i', 'f', 0,           0, 'I', 'I',
        42,   0,    8,    0,  0,   0,                                      // TIFF header, first IFD at 8
        1,    0,                                                           // one entry
        0x12, 0x01, 3,    0,  1,   0,   0,   0,   orientation, 0, 0,   0,  // Orientation, SHORT, 1
        0,    0,    0,    0};                                              // no next IFD
    jpeg.insert(jpeg.begin() + 2, exif.begin(), exif.end());
    return jpeg;
}

// A GIF of stripes in two colours, its LZW codes written 9 bits wide with a
// clear code often enough that the width never grows.
std::vector<std::uint8_t> gifBytes(int w, int h) {
    std::vector<std::uint8_t> out = {
        'G',  'I', 'F', '8', '9', 'a', std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(h), std::uint8_t(h >> 8),
        0xF7, 0,   0};
    for (int i = 0; i < 256; ++i) out.insert(out.end(), {std::uint8_t(i * 7), std::uint8_t(i), std::uint8_t(255 - i)});
    out.insert(out.end(),
               {0x2C, 0, 0, 0, 0, std::uint8_t(w), std::uint8_t(w >> 8), std::uint8_t(h), std::uint8_t(h >> 8), 0, 8});
    std::vector<std::uint8_t> packed;
    std::uint32_t bits = 0;
    int count = 0;
    const auto put = [&](unsigned code) {
        bits |= code << count;
        count += 9;
        while (count >= 8) {
            packed.push_back(std::uint8_t(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    for (int i = 0; i < w * h; ++i) {
        if (i % 200 == 0) put(256);
        put(static_cast<unsigned>((i / w / 8) % 2 ? 200 : 30));
    }
    put(257);
    if (count > 0) packed.push_back(std::uint8_t(bits));
    for (std::size_t at = 0; at < packed.size(); at += 255) {
        const std::size_t n = std::min<std::size_t>(255, packed.size() - at);
        out.push_back(std::uint8_t(n));
        out.insert(out.end(), packed.begin() + static_cast<long>(at), packed.begin() + static_cast<long>(at + n));
    }
    out.insert(out.end(), {0, 0x3B});
    return out;
}

bool near(const std::vector<std::uint8_t>& raw, int width, int x, int y, QColor c) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return std::abs(raw[at] - c.red()) < 24 && std::abs(raw[at + 1] - c.green()) < 24 &&
           std::abs(raw[at + 2] - c.blue()) < 24;
}

class PictureImportTest : public ::testing::Test {
protected:
    int runArgs(const std::vector<std::string>& args) {
        Capture out;
        Capture err;
        const int code = run(args, out.file(), err.file());
        errText = err.text();
        return code;
    }

    TempFolder folder;
    std::string errText;
};

TEST_F(PictureImportTest, ExifOrientationTurnsThePhotoUpright) {
    // Stored red in its top-left quarter, blue elsewhere; upright it is a
    // 100 x 200 game window, red where the orientation puts that quarter.
    struct Case {
        std::uint8_t orientation;
        int storedW, storedH;
        QPoint red, blue;
    };
    const Case cases[] = {
        {3, 100, 200, {75, 150}, {25, 50}},  // turned half round
        {6, 200, 100, {75, 50}, {25, 150}},  // a quarter clockwise
        {8, 200, 100, {25, 150}, {75, 50}},  // a quarter anticlockwise
    };
    for (const Case& c : cases) {
        QImage stored(c.storedW, c.storedH, QImage::Format_RGB32);
        stored.fill(Qt::blue);
        for (int y = 0; y < c.storedH / 2; ++y) {
            for (int x = 0; x < c.storedW / 2; ++x) stored.setPixelColor(x, y, Qt::red);
        }
        writeBytes("photo.jpg", withOrientation(jpegBytes(stored), c.orientation));
        ASSERT_EQ(runArgs({"import", "photo.jpg", "w.raw", "--as", "window"}), kExitOk)
            << int(c.orientation) << " " << errText;
        const std::vector<std::uint8_t> raw = readBytes("w.raw");
        ASSERT_EQ(raw.size(), 100u * 200 * 3);
        EXPECT_TRUE(near(raw, 100, c.red.x(), c.red.y(), Qt::red)) << int(c.orientation);
        EXPECT_TRUE(near(raw, 100, c.blue.x(), c.blue.y(), Qt::blue)) << int(c.orientation);
    }
}

TEST_F(PictureImportTest, CropDecodesOnlyTheCentreAndGivesWhatAWholeDecodeCutGives) {
    // Odd margins on both sides, so a region taken one pixel off, or from the
    // wrong side of a turned photo, shows; every pixel differs from its neighbours.
    struct Case {
        const char* name;
        std::uint8_t orientation;  // 0: no EXIF orientation
        int storedW, storedH;
        theme::PictureKind kind;
    };
    const Case cases[] = {
        {"photo.jpg", 0, 643, 481, theme::PictureKind::Background},
        {"keyed.png", 0, 643, 481, theme::PictureKind::Background},   // see-through parts
        {"narrow.jpg", 0, 201, 481, theme::PictureKind::Background},  // narrower than the kind
        {"window.jpg", 0, 317, 219, theme::PictureKind::GameWindow},  // lower than the kind
        {"mirrored.jpg", 2, 643, 481, theme::PictureKind::Background},
        {"half-round.jpg", 3, 643, 481, theme::PictureKind::Background},
        {"flipped.jpg", 4, 643, 481, theme::PictureKind::Background},
        {"flip-turned.jpg", 5, 481, 643, theme::PictureKind::Background},
        {"clockwise.jpg", 6, 481, 643, theme::PictureKind::Background},
        {"mirror-turned.jpg", 7, 481, 643, theme::PictureKind::Background},
        {"anticlockwise.jpg", 8, 481, 643, theme::PictureKind::Background},
    };
    image_io::QtPictureCodec codec;
    for (const Case& c : cases) {
        const bool png = std::string(c.name).ends_with(".png");
        QImage stored(c.storedW, c.storedH, png ? QImage::Format_ARGB32 : QImage::Format_RGB32);
        for (int y = 0; y < c.storedH; ++y) {
            for (int x = 0; x < c.storedW; ++x) {
                const int alpha = png ? (x * 5 + y) % 256 : 255;
                stored.setPixel(x, y, qRgba(x * 255 / c.storedW, y * 255 / c.storedH, (x * 31 + y * 17) % 256, alpha));
            }
        }
        std::vector<std::uint8_t> bytes = imageBytes(stored, png ? "PNG" : "JPEG", 95);
        if (c.orientation != 0) bytes = withOrientation(bytes, c.orientation);
        writeBytes(c.name, bytes);

        const raster::PictureImport cropped = raster::importPictureFile(codec, c.name, c.kind, raster::PictureFit::Crop);
        ASSERT_TRUE(cropped.raw) << c.name << " " << cropped.error;
        std::string error;
        const std::optional<raster::DecodedPicture> whole =
            codec.decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
        ASSERT_TRUE(whole) << c.name << " " << error;
        EXPECT_EQ(whole->width, cropped.size.width) << c.name;
        EXPECT_TRUE(*cropped.raw == raster::rawPictureBytes(*whole, c.kind, raster::PictureFit::Crop)) << c.name;
    }
}

TEST_F(PictureImportTest, HalfAFileIsRefusedAsCut) {
    QImage noise(320, 240, QImage::Format_RGB32);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 320; ++x) noise.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
    }
    const std::vector<std::uint8_t> jpeg = jpegBytes(noise);
    const std::vector<std::uint8_t> gif = gifBytes(320, 240);
    // Whole, both come in; half of either is refused and writes nothing.
    writeBytes("whole.jpg", jpeg);
    writeBytes("whole.gif", gif);
    writeBytes("half.jpg", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2)));
    writeBytes("half.gif", std::vector<std::uint8_t>(gif.begin(), gif.begin() + static_cast<long>(gif.size() / 2)));
    for (const char* name : {"whole.jpg", "whole.gif"}) {
        EXPECT_EQ(runArgs({"import", name, "bg.raw", "--as", "background"}), kExitOk) << name << errText;
    }
    fs::remove("bg.raw");
    for (const char* name : {"half.jpg", "half.gif"}) {
        EXPECT_EQ(runArgs({"import", name, "bg.raw", "--as", "background"}), kExitFailed) << name;
        EXPECT_EQ(errText, "themekit: " + std::string(name) +
                               " is not a picture that can be read (the file is cut short or damaged)\n");
        EXPECT_FALSE(fs::exists("bg.raw"));
    }
}

// The import reads a file through a moving window; cuts that fall on either
// side of a window's edge, deep in a scan of megabytes, are told as from the
// bytes in memory.
TEST_F(PictureImportTest, TheEndCheckOnAFileAgreesWithItsBytes) {
    QImage noise(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < 900; ++y) {
        for (int x = 0; x < 1200; ++x) noise.setPixel(x, y, qRgb((x * 7 + y) % 256, (y * 13 ^ x) % 256, (x * y) % 256));
    }
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } pictures[] = {
        {"noise.jpg", jpegBytes(noise, 95)},
        {"noise.png", imageBytes(noise, "PNG")},
        {"small.gif", gifBytes(320, 240)},
    };
    for (const auto& picture : pictures) {
        const std::size_t size = picture.bytes.size();
        for (const std::size_t keep : {size, size - 1, size / 2, std::size_t{65535}, std::size_t{65536},
                                       std::size_t{65537}, std::size_t{200}, std::size_t{3}}) {
            if (keep > size) continue;
            const std::vector<std::uint8_t> cut(picture.bytes.begin(), picture.bytes.begin() + static_cast<long>(keep));
            writeBytes(picture.name, cut);
            const bool fromBytes =
                image_io::pictureIsWhole(std::string_view(reinterpret_cast<const char*>(cut.data()), cut.size()));
            const base::OpenedFile file = base::openFile(picture.name);
            ASSERT_TRUE(file.ok());
            EXPECT_EQ(image_io::pictureIsWhole(file), fromBytes) << picture.name << " cut at " << keep;
            // Shorter than its signature, a file is no format the check knows: its decoder judges it.
            // (A PNG missing only its last checksum byte has all its pixels, and counts as whole.)
            if (keep >= 16 && keep != size - 1) {
                EXPECT_EQ(fromBytes, keep == size) << picture.name << " cut at " << keep;
            }
        }
    }
}

TEST_F(PictureImportTest, PhonePhotosComeInAndTheHugeAreToldOnce) {
    // 48 megapixels, as many phones take: red above, blue below.
    QImage photo(8000, 6000, QImage::Format_RGB888);
    photo.fill(Qt::red);
    for (int y = 3000; y < 6000; ++y) {
        uchar* line = photo.scanLine(y);
        for (int x = 0; x < 8000; ++x) line[x * 3] = 0, line[x * 3 + 2] = 255;
    }
    writeBytes("big.jpg", jpegBytes(photo, 50));
    photo = QImage();
    ASSERT_EQ(runArgs({"import", "big.jpg", "bg.raw", "--as", "background", "--fit", "scale"}), kExitOk) << errText;
    const std::vector<std::uint8_t> raw = readBytes("bg.raw");
    ASSERT_EQ(raw.size(), 230400u);
    EXPECT_TRUE(near(raw, 320, 160, 60, Qt::red));
    EXPECT_TRUE(near(raw, 320, 160, 180, Qt::blue));
    EXPECT_EQ(runArgs({"import", "big.jpg", "bg.raw", "--as", "background"}), kExitFailed);
    EXPECT_EQ(errText,
              "themekit: big.jpg is 8000 x 6000; a background must be 320 x 240. Give --fit fit, fill, stretch or "
              "crop to make it fit.\n");

    // A header that claims 20000 x 15000: refused before any decoding.
    std::vector<std::uint8_t> huge = jpegBytes(QImage(16, 16, QImage::Format_RGB32));
    for (std::size_t i = 2; i + 8 < huge.size(); ++i) {
        if (huge[i] == 0xFF && huge[i + 1] == 0xC0) {
            huge[i + 5] = 15000 >> 8, huge[i + 6] = 15000 & 0xFF, huge[i + 7] = 20000 >> 8, huge[i + 8] = 20000 & 0xFF;
            break;
        }
    }
    writeBytes("huge.jpg", huge);
    EXPECT_EQ(runArgs({"import", "huge.jpg", "bg.raw", "--as", "background", "--fit", "scale"}), kExitFailed);
    EXPECT_EQ(errText,
              "themekit: huge.jpg is 20000 x 15000, more than 200 megapixels; pictures up to 200 megapixels can be "
              "imported\n");
}

}  // namespace
}  // namespace vnk::themekit
