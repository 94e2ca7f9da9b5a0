/*
 * Tests the thumbnail command, which writes a PNG either by rendering a theme file or by taking
 * the preview picture from a zip theme package. The size argument is the width, from 1 to 1024;
 * the height follows the picture's proportions. The fixture writes the graphics a render needs and
 * passes its temporary folder as the game folder to runThumbnail. Every failure or usage error
 * leaves no thumbnail.png behind.
 */
#include "apps/themekit/themekit_commands.h"
#include "apps/themekit/thumbnail_command.h"

#include "core/raster/frame_buffer.h"
#include "core/theme/theme_file.h"
#include "tests/apps/themekit/capture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <QBuffer>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

namespace vnk::themekit {
namespace {

namespace fs = std::filesystem;
using vnk::testing::TempFolder;
using vnk::testing::writeBytes;

// The result of save is not checked; a failed save gives an empty string.
std::string pngOf(const QImage& image) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

// A theme file that names nothing, as a package's NAME/NAME.the may be.
std::string bareThemeFile() {
    const theme::ThemeFileBytes bytes = theme::encodeRecord(theme::emptyRecord());
    return std::string(bytes.begin(), bytes.end());
}

// A zip archive holding `entries` (name, bytes), as a theme package is.
void writeZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at path. The ASSERT macros in this void helper end
    // only the helper, not the test that called it.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const auto& [name, bytes] : entries) {
        // With freep set to 0 libzip does not free the buffers, and it reads them at zip_close, so
        // entries must outlive that call.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

class ThumbnailTest : public ::testing::Test {
protected:
    ThumbnailTest() {
        writeBytes("graphics/font.raw", std::vector<std::uint8_t>(16000 * 3, 0));
        writeBytes("graphics/gameinfo.raw", std::vector<std::uint8_t>(6720 * 3, 0));
    }
    // The temporary folder serves as the game folder, and errors go to err for the failure
    // messages.
    int thumbnail(const std::string& input, const std::string& output, const std::string& size) {
        return runThumbnail(input, output, size, folder.path(), err.file());
    }

    TempFolder folder;
    Capture err;
};

TEST_F(ThumbnailTest, AThemeFileGivesItsPreviewAtTheAskedSize) {
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setFieldText(record.themeFile, "Red.the");
    theme::setFieldText(record.background, "sky.raw");
    theme::setFieldText(record.blocks, "gone.raw");  // missing: left black, still a thumbnail
    const theme::ThemeFileBytes bytes = theme::encodeRecord(record);
    writeBytes("pack/Red.the", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    std::vector<std::uint8_t> sky;
    for (int i = 0; i < 320 * 240; ++i) sky.insert(sky.end(), {255, 0, 0});
    writeBytes("pack/sky.raw", sky);

    // Sizes as the desktop asks for them: whole enlargements, halves and odd ones.
    const std::pair<const char*, QSize> cases[] = {
        {"128", {128, 96}}, {"256", {256, 192}}, {"640", {640, 480}}, {"1024", {1024, 768}}, {"1", {1, 1}}};
    // Each size is a width; a 320 x 240 render keeps 4:3, so 128 gives 96 and 1024 gives 768,
    // while 1 still gives a height of 1 rather than 0.
    for (const auto& [size, expected] : cases) {
        ASSERT_EQ(thumbnail("pack/Red.the", "thumb.png", size), kExitOk) << size << err.text();
        const QImage png(QString::fromStdString(folder.path() + "/thumb.png"));
        EXPECT_EQ(png.size(), expected) << size;
        // The corner is the background's, but in the single pixel of the smallest.
        if (expected.width() > 1) {
            // Red 255 in sky.raw is stored as 16-bit 0xF800, so the corner matches that colour,
            // not pure red.
            EXPECT_EQ(png.pixel(0, 0), raster::screenColor(0xF800)) << size;
        }
    }
    EXPECT_EQ(fs::current_path(), folder.path());
}

TEST_F(ThumbnailTest, APackageGivesItsPreviewPicture) {
    QImage preview(200, 100, QImage::Format_RGB32);
    preview.fill(qRgb(0, 0, 255));
    // The preview is Preview.PNG inside Blue/, found regardless of case; 200 x 100 scaled to width
    // 128 keeps its proportions as 128 x 64.
    writeZip("blue.vnktheme", {{"Blue/Blue.the", bareThemeFile()}, {"Blue/Preview.PNG", pngOf(preview)}});
    ASSERT_EQ(thumbnail("blue.vnktheme", "thumb.png", "128"), kExitOk) << err.text();
    const QImage png(QString::fromStdString(folder.path() + "/thumb.png"));
    EXPECT_EQ(png.size(), QSize(128, 64));
    EXPECT_EQ(png.pixel(64, 32), qRgb(0, 0, 255));
}

TEST_F(ThumbnailTest, NoPreviewOrAWrongSizeWritesNothing) {
    // A package with no preview, and one whose preview does not decode, both fail.
    writeZip("bare.vnktheme", {{"Bare/Bare.the", bareThemeFile()}});
    writeZip("broken.vnktheme", {{"Broken/Broken.the", bareThemeFile()}, {"Broken/preview.png", "not a picture"}});
    // A preview beside the folder is no part of the theme.
    writeZip("outside.vnktheme", {{"Out/Out.the", bareThemeFile()}, {"preview.png", "not read"}});
    // Only the zip local-header signature and two more bytes, so the archive cannot be opened.
    writeBytes("cut.vnktheme", {'P', 'K', 3, 4, 0, 0});
    struct Case {
        const char* input;
        const char* size;
        int code;
    };
    // Unreadable inputs give kExitFailed; sizes 0, 1025, 12x and an empty size are refused as
    // usage errors.
    const Case cases[] = {
        {"bare.vnktheme", "128", kExitFailed},    {"broken.vnktheme", "128", kExitFailed},
        {"cut.vnktheme", "128", kExitFailed},     {"missing.the", "128", kExitFailed},
        {"outside.vnktheme", "128", kExitFailed}, {"bare.vnktheme", "0", kExitUsage},
        {"bare.vnktheme", "1025", kExitUsage},    {"bare.vnktheme", "12x", kExitUsage},
        {"bare.vnktheme", "", kExitUsage},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(thumbnail(c.input, "thumb.png", c.size), c.code) << c.input << " " << c.size;
        EXPECT_FALSE(fs::exists("thumb.png")) << c.input << " " << c.size;
    }
    // Through run, leaving out the size argument is a usage error.
    EXPECT_EQ(run({"thumbnail", "bare.vnktheme", "thumb.png"}, stdout, err.file()), kExitUsage);
}

}  // namespace
}  // namespace vnk::themekit
