/*
 * Drives the themekit command line through run() with argument lists, capturing its output and
 * error streams to check exit codes, exact messages and the files written. Pictures made with Qt
 * are imported as background, blocks or game window raw files of three bytes per pixel, or
 * exported from raw back to PNG. Theme files for the check command are built with emptyRecord,
 * setFieldText and encodeRecord. The fixture holds a TempFolder and keeps the latest run's output
 * and error text for the assertions that follow.
 */
#include "apps/themekit/themekit_commands.h"

#include "core/raster/frame_buffer.h"
#include "core/raster/raw_image.h"
#include "core/theme/theme_file.h"
#include "tests/apps/themekit/capture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/media_bytes.h"
#include "tests/support/temp_folder.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <filesystem>

namespace vnk::themekit {
namespace {

namespace fs = std::filesystem;
using vnk::testing::readBytes;
using vnk::testing::TempFolder;
using vnk::testing::writeBytes;

// A picture file of one colour, with an optional different top-left pixel.
void writePicture(const std::string& path, int w, int h, QColor fill, const char* format = "PNG",
                  std::optional<QColor> corner = std::nullopt) {
    // ARGB32 holds the fill and corner colours exactly, and the ASSERT_TRUE on save only leaves
    // this helper, not the calling test.
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(fill);
    // A distinct top-left pixel lets a test check that the raw file starts at the picture's
    // top-left corner.
    if (corner) image.setPixelColor(0, 0, *corner);
    ASSERT_TRUE(image.save(QString::fromStdString(path), format));
}

// The defaulted == lets EXPECT_EQ compare whole pixels, and the operator<< below lets gtest print
// a failing one.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) { return out << c.r << "," << c.g << "," << c.b; }

// Rows run top to bottom with no padding, three bytes per pixel: at width 320, pixel (1, 0) starts
// at byte 3 and (0, 1) at byte 960. The size_t cast comes before the multiply so a large y times
// width cannot overflow int.
Rgb rawPixel(const std::vector<std::uint8_t>& raw, int width, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
    return {raw[at], raw[at + 1], raw[at + 2]};
}

class PictureCommandsTest : public ::testing::Test {
protected:
    // Each call overwrites outText and errText, so assertions always refer to the most recent run.
    int runArgs(const std::vector<std::string>& args) {
        Capture out;
        Capture err;
        const int code = run(args, out.file(), err.file());
        outText = out.text();
        errText = err.text();
        return code;
    }

    TempFolder folder{"vnk themekit"};
    std::string outText;
    std::string errText;
};

TEST_F(PictureCommandsTest, ImportWritesEachKindAtItsExactSize) {
    struct Case {
        const char* kind;
        int w, h;
        const char* format;
    };
    // Each kind has one exact size: background 320 x 240, blocks 70 x 10, game window 100 x 200.
    // Blocks come from a BMP so a second format is covered.
    const Case cases[] = {{"background", 320, 240, "PNG"}, {"blocks", 70, 10, "BMP"}, {"window", 100, 200, "PNG"}};
    for (const Case& c : cases) {
        // Builds the source name from the kind and lower-cased format, for example "blocks.bmp".
        const std::string source = std::string(c.kind) + "." + QString(c.format).toLower().toStdString();
        writePicture(source, c.w, c.h, QColor(17, 34, 51), c.format, QColor(255, 0, 7));
        ASSERT_EQ(runArgs({"import", source, std::string(c.kind) + ".raw", "--as", c.kind}), kExitOk) << errText;
        EXPECT_EQ(errText, "");
        const std::vector<std::uint8_t> raw = readBytes(std::string(c.kind) + ".raw");
        // The raw size is width times height times 3, for example 320 * 240 * 3 = 230400 for a
        // background.
        ASSERT_EQ(raw.size(), static_cast<std::size_t>(c.w * c.h * 3)) << c.kind;
        EXPECT_EQ(rawPixel(raw, c.w, 0, 0), (Rgb{255, 0, 7})) << c.kind;
        EXPECT_EQ(rawPixel(raw, c.w, 1, 0), (Rgb{17, 34, 51})) << c.kind;
        EXPECT_EQ(rawPixel(raw, c.w, c.w - 1, c.h - 1), (Rgb{17, 34, 51})) << c.kind;
    }
}

TEST_F(PictureCommandsTest, AnotherSizeIsRefusedWithBothSizes) {
    writePicture("small.png", 64, 48, Qt::red);
    // 64 x 48 has the background's 4:3 proportions, yet without --fit it is still refused, and no
    // output file is left behind.
    EXPECT_EQ(runArgs({"import", "small.png", "bg.raw", "--as", "background"}), kExitFailed);
    EXPECT_EQ(errText,
              "themekit: small.png is 64 x 48; a background must be 320 x 240. Give --fit fit, fill, stretch or crop "
              "to make it fit.\n");
    EXPECT_FALSE(fs::exists("bg.raw"));
    // A picture of the blocks' size is no game window either.
    writePicture("blocks.png", 70, 10, Qt::red);
    EXPECT_EQ(runArgs({"import", "blocks.png", "w.raw", "--as", "window"}), kExitFailed);
    EXPECT_NE(errText.find("blocks.png is 70 x 10; a game window must be 100 x 200."), std::string::npos);
}

TEST_F(PictureCommandsTest, ScaleFitsTheWholePictureAndCropKeepsTheCentre) {
    // Top half red, bottom half blue, twice the background's size.
    QImage halves(640, 480, QImage::Format_RGB32);
    halves.fill(Qt::red);
    for (int y = 240; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) halves.setPixelColor(x, y, Qt::blue);
    }
    ASSERT_TRUE(halves.save("halves.png"));
    // Halving 640 x 480 to 320 x 240 puts the red and blue boundary at row 120. The probed rows
    // 100 and 140 sit clear of any blending near it.
    ASSERT_EQ(runArgs({"import", "halves.png", "scaled.raw", "--as", "background", "--fit", "scale"}), kExitOk)
        << errText;
    const std::vector<std::uint8_t> scaled = readBytes("scaled.raw");
    // 320 * 240 * 3 bytes, one background.
    ASSERT_EQ(scaled.size(), 230400u);
    EXPECT_EQ(rawPixel(scaled, 320, 0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(rawPixel(scaled, 320, 319, 100), (Rgb{255, 0, 0}));
    EXPECT_EQ(rawPixel(scaled, 320, 0, 140), (Rgb{0, 0, 255}));
    EXPECT_EQ(rawPixel(scaled, 320, 319, 239), (Rgb{0, 0, 255}));

    // A green frame 5 pixels wide around red: the centre is all red.
    QImage framed(330, 250, QImage::Format_RGB32);
    framed.fill(Qt::green);
    for (int y = 5; y < 245; ++y) {
        for (int x = 5; x < 325; ++x) framed.setPixelColor(x, y, Qt::red);
    }
    ASSERT_TRUE(framed.save("framed.png"));
    ASSERT_EQ(runArgs({"import", "framed.png", "cropped.raw", "--as", "background", "--fit", "crop"}), kExitOk);
    const std::vector<std::uint8_t> cropped = readBytes("cropped.raw");
    ASSERT_EQ(cropped.size(), 230400u);
    for (std::size_t i = 0; i < cropped.size(); i += 3) {
        ASSERT_EQ((Rgb{cropped[i], cropped[i + 1], cropped[i + 2]}), (Rgb{255, 0, 0})) << i / 3;
    }

    // A smaller picture sits in the middle, black around it.
    writePicture("narrow.png", 60, 8, Qt::white);
    ASSERT_EQ(runArgs({"import", "narrow.png", "narrow.raw", "--as", "blocks", "--fit", "crop"}), kExitOk);
    const std::vector<std::uint8_t> narrow = readBytes("narrow.raw");
    // 70 * 10 * 3 = 2100 bytes, one blocks picture.
    ASSERT_EQ(narrow.size(), 2100u);
    EXPECT_EQ(rawPixel(narrow, 70, 4, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(rawPixel(narrow, 70, 5, 1), (Rgb{255, 255, 255}));
    EXPECT_EQ(rawPixel(narrow, 70, 64, 8), (Rgb{255, 255, 255}));
    EXPECT_EQ(rawPixel(narrow, 70, 65, 5), (Rgb{0, 0, 0}));
    EXPECT_EQ(rawPixel(narrow, 70, 30, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(rawPixel(narrow, 70, 30, 9), (Rgb{0, 0, 0}));
}

// Transparency is laid over black: alpha 0 gives black whatever the colour, and alpha 255 keeps
// white as it is.
TEST_F(PictureCommandsTest, SeeThroughPixelsBecomeBlack) {
    QImage image(70, 10, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0, 0));  // wholly see-through red
    image.setPixelColor(1, 0, QColor(255, 255, 255, 255));
    image.setPixelColor(2, 0, QColor(200, 100, 50, 51));  // a fifth solid: a fifth of the colour on black
    ASSERT_TRUE(image.save("keyed.png"));
    ASSERT_EQ(runArgs({"import", "keyed.png", "keyed.raw", "--as", "blocks"}), kExitOk) << errText;
    const std::vector<std::uint8_t> raw = readBytes("keyed.raw");
    EXPECT_EQ(rawPixel(raw, 70, 0, 0), (Rgb{0, 0, 0}));
    EXPECT_EQ(rawPixel(raw, 70, 69, 9), (Rgb{0, 0, 0}));
    EXPECT_EQ(rawPixel(raw, 70, 1, 0), (Rgb{255, 255, 255}));
    // Alpha 51 is 51 / 255 = 0.2, so 200, 100, 50 become 40, 20, 10.
    EXPECT_EQ(rawPixel(raw, 70, 2, 0), (Rgb{40, 20, 10}));

    // Scaling mixes no hidden colour into the solid parts.
    QImage half(140, 20, QImage::Format_ARGB32);
    half.fill(QColor(0, 255, 0, 0));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 70; ++x) half.setPixelColor(x, y, QColor(0, 0, 255, 255));
    }
    ASSERT_TRUE(half.save("half.png"));
    ASSERT_EQ(runArgs({"import", "half.png", "half.raw", "--as", "blocks", "--fit", "scale"}), kExitOk);
    const std::vector<std::uint8_t> halfRaw = readBytes("half.raw");
    // Byte (5 * 70 + x) * 3 + 1 is the green channel of row 5, column x.
    for (int x = 0; x < 70; ++x) EXPECT_EQ(halfRaw[(5 * 70 + x) * 3 + 1], 0) << x;  // no green anywhere
    EXPECT_EQ(rawPixel(halfRaw, 70, 69, 5), (Rgb{0, 0, 0}));
}

// Three inputs fail in three ways: bytes that are no picture, a file that does not exist, and a
// directory with a picture's name.
TEST_F(PictureCommandsTest, WhatIsNoPictureFailsCleanly) {
    writeBytes("notes.png", {'h', 'e', 'l', 'l', 'o'});
    EXPECT_EQ(runArgs({"import", "notes.png", "x.raw", "--as", "background"}), kExitFailed);
    // rfind with position 0 is a starts-with test on the error text.
    EXPECT_EQ(errText.rfind("themekit: notes.png is not a picture that can be read (", 0), 0u) << errText;
    // It names the formats that can be read.
    for (const char* format : {"BMP", "JPEG", "PNG", "TIFF", "WEBP"}) {
        EXPECT_NE(errText.find(format), std::string::npos) << format << " in " << errText;
    }
    EXPECT_EQ(runArgs({"import", "missing.png", "x.raw", "--as", "background"}), kExitFailed);
    EXPECT_EQ(errText, "themekit: cannot open missing.png\n");
    fs::create_directory("folder.png");
    EXPECT_EQ(runArgs({"import", "folder.png", "x.raw", "--as", "background"}), kExitFailed);
    // For the directory only the exit code and the absence of output are checked, not the message.
    EXPECT_FALSE(fs::exists("x.raw"));
}

TEST_F(PictureCommandsTest, ExportWritesTheRawColoursSoImportGivesTheSameBytes) {
    std::vector<std::uint8_t> raw;
    // 700 pixels is exactly one 70 x 10 blocks picture of white.
    for (int i = 0; i < 700; ++i) raw.insert(raw.end(), {255, 255, 255});
    raw[0] = 7;  // a red the game's 16-bit colours cannot hold: kept all the same
    writeBytes("blocks.raw", raw);
    ASSERT_EQ(runArgs({"export", "blocks.raw", "blocks.png", "--as", "blocks"}), kExitOk) << errText;
    const QImage png("blocks.png");
    ASSERT_EQ(png.width(), 70);
    ASSERT_EQ(png.height(), 10);
    // Export writes the stored byte 7 unchanged rather than rounding it to a 16-bit colour.
    EXPECT_EQ(png.pixel(0, 0), qRgb(7, 255, 255));

    // The 2100-byte file is far short of a background's 230400 bytes, so exporting it as one fails
    // and writes no PNG.
    EXPECT_EQ(runArgs({"export", "blocks.raw", "bg.png", "--as", "background"}), kExitFailed);
    EXPECT_NE(errText.find("a background is 320 x 240"), std::string::npos) << errText;
    EXPECT_FALSE(fs::exists("bg.png"));

    // The sample theme's three pictures, out and in again.
    const fs::path sample = fs::path(VNK_GAME_DIR) / "themes" / "Aurora";
    const std::pair<const char*, const char*> pictures[] = {
        {"background", "aurora_sky.raw"}, {"blocks", "aurora_blocks.raw"}, {"window", "aurora_glass.raw"}};
    for (const auto& [kind, name] : pictures) {
        const std::string source = (sample / name).string();
        ASSERT_TRUE(fs::exists(source)) << source;
        ASSERT_EQ(runArgs({"export", source, "out.png", "--as", kind}), kExitOk) << errText;
        ASSERT_EQ(runArgs({"import", "out.png", "back.raw", "--as", kind}), kExitOk) << errText;
        EXPECT_EQ(readBytes("back.raw"), readBytes(source)) << name;
    }
}

// kExitUsage covers a missing --as, --as with no value, an unknown kind or fit, a repeated --as,
// --fit on export, check with no theme or two, and an unknown option.
TEST_F(PictureCommandsTest, WrongCommandLinesGiveTwo) {
    writePicture("p.png", 70, 10, Qt::red);
    const std::vector<std::vector<std::string>> lines = {
        {"import", "p.png", "o.raw"},
        {"import", "p.png", "o.raw", "--as"},
        {"import", "p.png", "o.raw", "--as", "sky"},
        {"import", "p.png", "o.raw", "--as", "blocks", "--fit", "sideways"},
        {"import", "p.png", "o.raw", "--as", "blocks", "--as", "window"},
        {"export", "o.raw", "o.png", "--as", "blocks", "--fit", "scale"},
        {"check"},
        {"check", "a", "b"},
        {"check", "a", "--xml"},
    };
    for (const auto& args : lines) EXPECT_EQ(runArgs(args), kExitUsage) << args.size() << " " << args.back();
    // None of the rejected command lines may create the output file.
    EXPECT_FALSE(fs::exists("o.raw"));
}

// check writes its findings to standard output as "severity: field: message", and any error gives
// kExitFailed.
TEST_F(PictureCommandsTest, CheckExitsByWhatItFound) {
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setFieldText(record.themeFile, "Fine.the");
    // Without blocks the pieces could not be seen: an error.
    const theme::ThemeFileBytes blockless = theme::encodeRecord(record);
    writeBytes("themes/Fine/Fine.the", std::vector<std::uint8_t>(blockless.begin(), blockless.end()));
    EXPECT_EQ(runArgs({"check", "themes/Fine"}), kExitFailed);
    EXPECT_EQ(outText, "error: blocks: no blocks picture: the pieces cannot be seen\n");

    theme::setFieldText(record.blocks, "blocks.raw");
    writeBytes("themes/Fine/blocks.raw", std::vector<std::uint8_t>(2100, 0x40));
    const theme::ThemeFileBytes bytes = theme::encodeRecord(record);
    writeBytes("themes/Fine/Fine.the", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    EXPECT_EQ(runArgs({"check", "themes/Fine"}), kExitOk);
    EXPECT_EQ(outText, "");
    EXPECT_EQ(runArgs({"check", "themes/Fine", "--json"}), kExitOk);
    // With nothing found, the JSON still carries the theme path and empty findings and unused
    // lists.
    EXPECT_EQ(outText, "{\n  \"theme\": \"themes/Fine\",\n  \"findings\": [],\n  \"unused\": []\n}\n");

    record.musicVolume = 70;
    theme::setFieldText(record.music, "song \"1\".mod");
    const theme::ThemeFileBytes bad = theme::encodeRecord(record);
    writeBytes("themes/Fine/Fine.the", std::vector<std::uint8_t>(bad.begin(), bad.end()));
    // Given the theme file itself, in another case than on disk, check still reads the record and
    // reports its findings.
    EXPECT_EQ(runArgs({"check", "themes/fine/FINE.the"}), kExitFailed);
    // Findings come in field order, music before musicVolume. The volume limit shown is 64.
    EXPECT_EQ(outText,
              "error: music: \"song \"1\".mod\" is not in the theme folder\n"
              "error: musicVolume: 70 is over 64\n");
    EXPECT_EQ(runArgs({"check", "themes/Fine", "--json"}), kExitFailed);
    // Inside the JSON message, the quotes around and within the file name are escaped as \".
    EXPECT_EQ(outText,
              "{\n  \"theme\": \"themes/Fine\",\n  \"findings\": [\n"
              "    {\"severity\": \"error\", \"field\": \"music\", \"message\": \"\\\"song \\\"1\\\".mod\\\" is not in "
              "the theme folder\"},\n"
              "    {\"severity\": \"error\", \"field\": \"musicVolume\", \"message\": \"70 is over 64\"}\n"
              "  ],\n  \"unused\": []\n}\n");
}

// kExitCannotCheck is kept apart from kExitFailed, and is used when no theme file can be read at
// all: a missing folder, an empty one, or one whose theme file is a pipe.
TEST_F(PictureCommandsTest, CheckTellsCannotCheckFromFindings) {
    fs::create_directories("themes/Empty");
    // A pipe is never read (root reads any file whatever its mode).
    fs::create_directories("themes/Pipe");
    // mkfifo returns 0 on success; mode 0600 gives the owner read and write access.
    ASSERT_EQ(::mkfifo("themes/Pipe/Pipe.the", 0600), 0);
    for (const std::string path : {"themes/Nowhere", "themes/Empty", "themes/Pipe"}) {
        EXPECT_EQ(runArgs({"check", path}), kExitCannotCheck) << path;
        EXPECT_EQ(outText.rfind("error: theme file: ", 0), 0u) << outText;
    }
}

// What players will see, and what lies about the folder: a red font over a
// mid-grey game window is a warning with its figure; files the theme does not
// name are listed after the findings without changing the exit code.
TEST_F(PictureCommandsTest, CheckMeasuresTheFontOnTheScreenAndListsUnusedFiles) {
    // The record names "Blocks.raw" while the disk holds "blocks.raw"; the blocks picture is still
    // found and is not listed as unused.
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setFieldText(record.themeFile, "Dim.the");
    theme::setFieldText(record.blocks, "Blocks.raw");
    writeBytes("themes/Dim/blocks.raw", std::vector<std::uint8_t>(2100, 0x40));
    // Left over, whatever their case; the kit's own files, folders and hidden files are not.
    writeBytes("themes/Dim/spacefun.raw", {1});
    writeBytes("themes/Dim/Bricks_strip.raw", {1});
    writeBytes("themes/Dim/preview.png", {1});
    writeBytes("themes/Dim/.directory", {1});
    fs::create_directories("themes/Dim/art");
    const auto writeRecord = [&] {
        const theme::ThemeFileBytes bytes = theme::encodeRecord(record);
        writeBytes("themes/Dim/Dim.the", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    };
    writeRecord();
    // Unused files go to standard output after any findings.
    const std::string unusedLine = "Files the theme does not use: Bricks_strip.raw, spacefun.raw\n";
    // Unused files alone leave the exit code at kExitOk.
    EXPECT_EQ(runArgs({"check", "themes/Dim"}), kExitOk);
    EXPECT_EQ(outText, unusedLine);

    theme::setFieldText(record.gameWindow, "window.raw");
    // At full window transparency the font is measured against the window picture as stored.
    record.windowTransparency = 255;
    record.fontColor = 63488;
    // 104, 104, 104 in every pixel.
    writeBytes("themes/Dim/window.raw", std::vector<std::uint8_t>(100 * 200 * 3, 104));
    writeRecord();
    const std::string warning =
        "the font colour 63488 stands at 1.4:1 on the game window; texts under 3:1 are hard to read";
    // A warning also makes the exit kExitFailed, unlike the unused-file list.
    EXPECT_EQ(runArgs({"check", "themes/Dim"}), kExitFailed);
    EXPECT_EQ(outText, "warning: fontColor: " + warning + "\n" + unusedLine);
    EXPECT_EQ(runArgs({"check", "themes/Dim", "--json"}), kExitFailed);
    EXPECT_EQ(outText, "{\n  \"theme\": \"themes/Dim\",\n  \"findings\": [\n"
                       "    {\"severity\": \"warning\", \"field\": \"fontColor\", \"message\": \"" +
                           warning +
                           "\"}\n  ],\n"
                           "  \"unused\": [\"Bricks_strip.raw\", \"spacefun.raw\"]\n}\n");
}

TEST_F(PictureCommandsTest, CheckJsonGivesNamesAsTheDiskHoldsThem) {
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setFieldText(record.themeFile, "Caf\xC3\xA9.the");
    theme::setFieldText(record.music, "\xE9t\xE9.mod");  // not UTF-8
    theme::setFieldText(record.blocks, "blocks.raw");
    writeBytes("themes/Caf\xC3\xA9/blocks.raw", std::vector<std::uint8_t>(2100, 0x40));
    const theme::ThemeFileBytes bytes = theme::encodeRecord(record);
    writeBytes("themes/Caf\xC3\xA9/Caf\xC3\xA9.the", std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // The music file does not exist, so this is an error finding, and the exit code is
    // kExitFailed.
    EXPECT_EQ(runArgs({"check", "themes/Caf\xC3\xA9", "--json"}), kExitFailed);
    EXPECT_EQ(
        outText,
        "{\n  \"theme\": \"themes/Caf\\u00e9\",\n  \"findings\": [\n"
        "    {\"severity\": \"error\", \"field\": \"music\", \"message\": \"\\\"\\udce9t\\udce9.mod\\\" is not in "
        "the theme folder\"}\n"
        "  ],\n  \"unused\": []\n}\n");
}

}  // namespace
}  // namespace vnk::themekit
