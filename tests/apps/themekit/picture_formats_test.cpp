// Pictures in every format the codec reads: whole they come in, cut short
// they are refused; colour profiles and PNG gamma come in as sRGB.
#include "apps/themekit/themekit_commands.h"
#include "core/raster/picture_import.h"

#include "tests/apps/themekit/capture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace vnk::themekit {
namespace {

namespace fs = std::filesystem;
using vnk::testing::readBytes;
using vnk::testing::TempFolder;
using vnk::testing::writeBytes;

class PictureFormatsTest : public ::testing::Test {
protected:
    int import(const std::string& source, const std::string& kind = "blocks") {
        Capture out, err;
        const int code = run({"import", source, "out.raw", "--as", kind}, out.file(), err.file());
        errText = err.text();
        return code;
    }

    TempFolder folder;
    std::string errText;
};

std::vector<std::uint8_t> encoded(const QImage& image, const QByteArray& format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    EXPECT_TRUE(writer.write(image)) << format.toStdString() << " " << writer.errorString().toStdString();
    return std::vector<std::uint8_t>(data.begin(), data.end());
}

// The mean difference of two blocks pictures' channels.
double meanDifference(const std::vector<std::uint8_t>& raw, const QImage& reference) {
    double sum = 0;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 70; ++x) {
            const QRgb c = reference.pixel(x, y);
            const std::size_t at = (static_cast<std::size_t>(y) * 70 + x) * 3;
            sum += std::abs(raw[at] - qRed(c)) + std::abs(raw[at + 1] - qGreen(c)) + std::abs(raw[at + 2] - qBlue(c));
        }
    }
    return sum / (70 * 10 * 3);
}

// An uncompressed 24-bit TGA of version 2 (Qt reads no other), which Qt reads
// but does not write.
std::vector<std::uint8_t> tgaBytes(const QImage& image) {
    std::vector<std::uint8_t> tga = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, std::uint8_t(image.width()), 0,
                                     std::uint8_t(image.height()), 0, 24, 0x20};  // top row first
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            tga.insert(tga.end(), {std::uint8_t(qBlue(c)), std::uint8_t(qGreen(c)), std::uint8_t(qRed(c))});
        }
    }
    const std::string_view footer("\0\0\0\0\0\0\0\0TRUEVISION-XFILE.\0", 26);
    tga.insert(tga.end(), footer.begin(), footer.end());
    return tga;
}

TEST_F(PictureFormatsTest, EveryFormatComesInWholeAndIsRefusedCutShort) {
    // Square, as some formats (ICNS) want, made blocks by Stretch.
    QImage picture(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) picture.setPixel(x, y, x < 32 ? qRgb(220, 30, 40) : qRgb(20, 60, 200));
    }
    const QList<QByteArray> readable = QImageReader::supportedImageFormats();
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> files = {{"tga", tgaBytes(picture)}};
    for (const QByteArray& format : QImageWriter::supportedImageFormats()) {
        if (readable.contains(format) && format != "jpg" && format != "tif") {
            files.emplace_back(format.toStdString(), encoded(picture, format));
        }
    }
    // The distribution's plugins are there: these are what makers drop in.
    for (const char* needed : {"webp", "tiff", "bmp", "ico", "png", "jpeg"}) {
        EXPECT_TRUE(std::any_of(files.begin(), files.end(), [&](const auto& f) { return f.first == needed; })) << needed;
    }
    for (const auto& [format, bytes] : files) {
        const std::string name = "picture." + format;
        writeBytes(name, bytes);
        Capture out, err;
        // Whole: as Qt itself reads the file, give or take a lossy format's error.
        ASSERT_EQ(run({"import", name, "out.raw", "--as", "blocks", "--fit", "stretch"}, out.file(), err.file()), kExitOk)
            << name << " " << err.text();
        const QImage read = QImage(QString::fromStdString(name)).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(read.size(), QSize(64, 64)) << name;
        raster::DecodedPicture decoded(64, 64);
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) decoded.at(x, y) = read.pixel(x, y);
        }
        const raster::Surface expected = raster::surfaceFromRawBytes(
            *raster::rawPictureBytes(decoded, theme::PictureKind::Blocks, raster::PictureFit::Stretch),
            theme::PictureKind::Blocks);
        QImage expectedImage(70, 10, QImage::Format_RGB32);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 70; ++x) expectedImage.setPixel(x, y, expected.at(x, y));
        }
        EXPECT_LT(meanDifference(readBytes("out.raw"), expectedImage), 1.0) << name;
        fs::remove("out.raw");
        // 60% of it: refused, nothing written.
        writeBytes(name, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() * 6 / 10)));
        EXPECT_EQ(run({"import", name, "out.raw", "--as", "blocks", "--fit", "stretch"}, out.file(), err.file()),
                  kExitFailed)
            << name << " cut short came in";
        EXPECT_FALSE(fs::exists("out.raw")) << name;
    }
}

// A run-length coded BMP, which no writer of Qt's makes: cut in its runs, and
// without its end, it is refused.
TEST_F(PictureFormatsTest, ARunLengthBmpCutInItsRunsIsRefused) {
    std::vector<std::uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54 + 8, 0, 0, 0,  // file header, pixels at 62
                                     40, 0, 0, 0, 70, 0, 0, 0, 10, 0, 0, 0, 1, 0, 8, 0,   // 70 x 10, 8 bits
                                     1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,      // RLE8
                                     2, 0, 0, 0, 0, 0, 0, 0,                              // two colours
                                     0, 0, 255, 0, 255, 0, 0, 0};                         // red, blue
    for (int y = 0; y < 10; ++y) bmp.insert(bmp.end(), {35, 0, 35, 1, 0, 0});  // a row, end of line
    bmp.insert(bmp.end(), {0, 1});                                              // end of picture
    writeBytes("runs.bmp", bmp);
    ASSERT_EQ(import("runs.bmp"), kExitOk) << errText;
    const std::vector<std::uint8_t> raw = readBytes("out.raw");
    EXPECT_EQ(raw[0], 255);        // red on the left
    EXPECT_EQ(raw[69 * 3 + 2], 255);  // blue on the right
    writeBytes("runs.bmp", std::vector<std::uint8_t>(bmp.begin(), bmp.end() - 20));
    EXPECT_EQ(import("runs.bmp"), kExitFailed);
    EXPECT_NE(errText.find("cut short"), std::string::npos) << errText;
}

TEST_F(PictureFormatsTest, ColourProfilesComeInAsSrgb) {
    // Made and converted by Pillow on littlecms (colour_profiles/make_references.py).
    const fs::path fixtures = fs::path(VNK_SOURCE_DIR) / "tests/apps/themekit/colour_profiles";
    for (const auto& [source, reference] : {std::pair{"romm.png", "romm_png_srgb.png"}, {"romm.jpg", "romm_jpg_srgb.png"}}) {
        const QImage expected(QString::fromStdString((fixtures / reference).string()));
        ASSERT_FALSE(expected.isNull()) << reference;
        ASSERT_EQ(import((fixtures / source).string()), kExitOk) << source << " " << errText;
        EXPECT_LT(meanDifference(readBytes("out.raw"), expected), 1.5) << source;
        // Read as if untagged, the same file is far off: the fixture has teeth.
        QImage untagged(QString::fromStdString((fixtures / source).string()));
        untagged.setColorSpace(QColorSpace());
        QImage plain(untagged.width(), untagged.height(), QImage::Format_RGB32);
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 70; ++x) plain.setPixel(x, y, untagged.pixel(x, y));
        }
        const std::vector<std::uint8_t> raw = [&] {
            std::vector<std::uint8_t> bytes;
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 70; ++x) bytes.insert(bytes.end(), {std::uint8_t(qRed(plain.pixel(x, y))),
                                                                        std::uint8_t(qGreen(plain.pixel(x, y))),
                                                                        std::uint8_t(qBlue(plain.pixel(x, y)))});
            }
            return bytes;
        }();
        EXPECT_GT(meanDifference(raw, expected), 10.0) << source;
    }
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return ~crc;
}

TEST_F(PictureFormatsTest, PngGammaComesInAsSrgb) {
    // A grey ramp stored for a display gamma of 1.8 (gAMA 1/1.8), no other colour chunk.
    QImage ramp(70, 10, QImage::Format_RGB32);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 70; ++x) ramp.setPixel(x, y, qRgb(x * 255 / 69, x * 255 / 69, x * 255 / 69));
    }
    std::vector<std::uint8_t> png = encoded(ramp, "png");
    std::vector<std::uint8_t> chunk = {0, 0, 0, 4, 'g', 'A', 'M', 'A', 0, 0, 0xD9, 0x04};  // 55556
    const std::uint32_t crc = crc32(chunk.data() + 4, 8);
    chunk.insert(chunk.end(), {std::uint8_t(crc >> 24), std::uint8_t(crc >> 16), std::uint8_t(crc >> 8), std::uint8_t(crc)});
    png.insert(png.begin() + 33, chunk.begin(), chunk.end());  // after the signature and IHDR
    writeBytes("gamma.png", png);
    ASSERT_EQ(import("gamma.png"), kExitOk) << errText;
    const std::vector<std::uint8_t> raw = readBytes("out.raw");
    double sum = 0;
    for (int x = 0; x < 70; ++x) {
        const double linear = std::pow((x * 255 / 69) / 255.0, 1.8);
        const double srgb = linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
        sum += std::abs(raw[static_cast<std::size_t>(x) * 3] - srgb * 255);
    }
    EXPECT_LT(sum / 70, 1.0);
    // Not left as it was stored.
    EXPECT_GT(std::abs(raw[35 * 3] - (35 * 255 / 69)), 10);
}

}  // namespace
}  // namespace vnk::themekit
