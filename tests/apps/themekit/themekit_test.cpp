/*
 * Tests the themekit command line: JSON escaping of record text and of names on disk, the info
 * command's dump of a theme record, exit codes for bad arguments, and render writing a 320 x 240
 * frame as raw bytes or PNG. The fixture puts the font and game-info graphics in the current
 * folder before each test, and tests then pass that folder to runRender as the game folder. Theme
 * files are written from records through theme::encodeRecord, sometimes cut short to test partial
 * reads.
 */
#include "apps/themekit/record_json.h"
#include "apps/themekit/themekit_commands.h"

#include "core/raster/frame_buffer.h"
#include "tests/apps/themekit/capture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace vnk::themekit {
namespace {

namespace fs = std::filesystem;
using vnk::testing::readBytes;
using vnk::testing::TempFolder;
using vnk::testing::writeBytes;

TEST(RecordJson, StringsAreEscapedToPlainAscii) {
    const std::pair<std::string, std::string> rows[] = {
        {"plain name.raw", "\"plain name.raw\""},
        {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
        {"one\r\ntwo\tthree", "\"one\\r\\ntwo\\tthree\""},
        {std::string("\x01\x1f\x7f", 3), "\"\\u0001\\u001f\\u007f\""},
        {"caf\xE9 \x80 \x81 \x9F \xFF", "\"caf\\u00e9 \\u20ac \\u0081 \\u0178 \\u00ff\""},
    };
    for (const auto& [text, json] : rows) EXPECT_EQ(jsonString(text), json) << json;
}

TEST(RecordJson, NamesOnDiskKeepTheirBytes) {
    const std::pair<std::string, std::string> rows[] = {
        {"Caf\xC3\xA9/say \"hi\"", "\"Caf\\u00e9/say \\\"hi\\\"\""},
        {"\xE2\x82\xAC \xF0\x9F\x8E\xB5 \x7f", "\"\\u20ac \\ud83c\\udfb5 \\u007f\""},
        // Not UTF-8: a Windows-1252 e acute, a cut sequence, an overlong slash, an encoded surrogate.
        {"caf\xE9 \xC3 \xC0\xAF \xED\xA0\x80", "\"caf\\udce9 \\udcc3 \\udcc0\\udcaf \\udced\\udca0\\udc80\""},
    };
    for (const auto& [name, json] : rows) EXPECT_EQ(diskNameJson(name), json) << json;
}

class ThemekitTest : public ::testing::Test {
protected:
    // Both graphics files are all black, 16000 and 6720 pixels, and are written before every test
    // so each command finds them in place.
    ThemekitTest() {
        writeRaw("graphics/font.raw", 16000, 0, 0, 0);
        writeRaw("graphics/gameinfo.raw", 6720, 0, 0, 0);
    }

    // Three bytes per pixel in r, g, b order; 76800 pixels is one 320 x 240 picture.
    static void writeRaw(const fs::path& path, std::size_t pixels, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        std::vector<std::uint8_t> bytes;
        for (std::size_t i = 0; i < pixels; ++i) bytes.insert(bytes.end(), {r, g, b});
        writeBytes(path, bytes);
    }

    // Only the first size bytes of the encoded record are written; a smaller size gives a cut
    // file, as the info test does with 811.
    static void writeTheme(const fs::path& path, const theme::ThemeFileRecord& record, std::size_t size = 1066) {
        const theme::ThemeFileBytes image = theme::encodeRecord(record);
        writeBytes(path, std::vector<std::uint8_t>(image.begin(), image.begin() + static_cast<long>(size)));
    }

    TempFolder folder;
    // Read after folder is built, so it names the folder the test works in; render tests check the
    // current directory is still this one afterwards.
    std::string game = fs::current_path().string();
    Capture out;
    Capture err;
};

TEST_F(ThemekitTest, InfoPrintsEveryFieldAsTheEditorReadsIt) {
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setFieldText(record.themeFile, "Frost.the");
    // A name is the disk's bytes (here UTF-8); the description is record text.
    theme::setFieldText(record.gameOverSound, "\xC3\xA9T\xC3\xA9.wav");
    // Fields not set here print the values emptyRecord gives them, such as a soundVolume of 64 and
    // a fontColor of 65504.
    record.musicVolume = 64;
    record.fontShadowColor = 65535;
    theme::setFieldText(record.description, "never read");
    // 811 bytes: the description is not covered, so it reads as empty.
    writeTheme("Frost.the", record, 811);
    // The theme is asked for as frost.THE yet Frost.the is read, so info finds the file under a
    // different case.
    EXPECT_EQ(run({"info", "frost.THE"}, out.file(), err.file()), kExitOk);
    EXPECT_EQ(out.text(),
              "{\n"
              "  \"themeFile\": \"Frost.the\",\n"
              "  \"background\": \"\",\n"
              "  \"gameWindow\": \"\",\n"
              "  \"blocks\": \"\",\n"
              "  \"music\": \"\",\n"
              "  \"placeBlockSound\": \"\",\n"
              "  \"linesSound\": \"\",\n"
              "  \"fourLinesSound\": \"\",\n"
              "  \"changeLevelSound\": \"\",\n"
              "  \"gameOverSound\": \"\\u00e9T\\u00e9.wav\",\n"
              "  \"musicVolume\": 64,\n"
              "  \"soundVolume\": 64,\n"
              "  \"windowTransparency\": 128,\n"
              "  \"fontColor\": 65504,\n"
              "  \"fontShadowColor\": 65535,\n"
              "  \"useFontShadow\": 1,\n"
              "  \"description\": \"\"\n"
              "}\n");
    EXPECT_EQ(err.text(), "");
}

TEST_F(ThemekitTest, CommandLineFailuresExitNonZero) {
    EXPECT_EQ(run({"info", "missing.the"}, out.file(), err.file()), kExitFailed);
    // A missing theme prints the editor's message on the error stream and nothing on the output
    // stream.
    EXPECT_EQ(err.text(), "Error: Cannot open file!\n");
    EXPECT_EQ(out.text(), "");
    // Each list is malformed: no command, no file, no -o, -o with no file, two files, a .bmp
    // output, or an unknown command. All of them give kExitUsage and none creates x.png.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"info"},
                                               {"render", "a.the"},
                                               {"render", "-o", "x.png"},
                                               {"render", "a.the", "b.the", "-o", "x.png"},
                                               {"render", "a.the", "-o", "x.bmp"},
                                               {"unknown"}}) {
        EXPECT_EQ(run(args, out.file(), err.file()), kExitUsage) << args.size();
    }
    EXPECT_FALSE(fs::exists("x.png"));
    Capture help;
    EXPECT_EQ(run({"--help"}, help.file(), err.file()), kExitOk);
    EXPECT_NE(help.text().find("themekit render FILE.the -o"), std::string::npos);
}

TEST_F(ThemekitTest, RenderOpensFromTheThemesFolderAndWritesTheFrame) {
    // A theme picked up elsewhere, its background spelled otherwise on disk.
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setFieldText(record.themeFile, "Red.the");
    theme::setFieldText(record.background, "SKY.RAW");
    writeTheme("pack/Red.the", record);
    // The record names SKY.RAW but the file is sky.raw beside the theme in pack/, so the
    // background is looked up next to the theme, regardless of case.
    writeRaw("pack/sky.raw", 76800, 255, 0, 0);
    fs::create_directories("out");

    ASSERT_EQ(runRender("pack/Red.the", "out/red.raw", game, err.file()), kExitOk) << err.text();
    ASSERT_EQ(runRender("pack/Red.the", "out/red.png", game, err.file()), kExitOk) << err.text();
    EXPECT_EQ(err.text(), "");
    EXPECT_EQ(fs::current_path(), game);

    const std::vector<std::uint8_t> raw = readBytes("out/red.raw");
    ASSERT_EQ(raw.size(), 230400u);
    for (std::size_t i = 0; i < raw.size(); i += 3) {
        // The frame holds 16-bit colour, so red 255 is kept as 0xF800 and read back as 31 << 3 =
        // 248.
        ASSERT_EQ(raw[i], 248) << i;
        ASSERT_EQ(raw[i + 1], 0) << i;
        ASSERT_EQ(raw[i + 2], 0) << i;
    }
    const QImage png(QString::fromStdString(game + "/out/red.png"));
    ASSERT_EQ(png.width(), 320);
    ASSERT_EQ(png.height(), 240);
    // PNG pixels are compared with the same 16-bit red turned into a screen colour.
    EXPECT_EQ(png.pixel(0, 0), raster::screenColor(0xF800));
    EXPECT_EQ(png.pixel(319, 239), raster::screenColor(0xF800));
}

TEST_F(ThemekitTest, RenderReportsWhatTheEditorWouldShow) {
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setFieldText(record.themeFile, "Gone.the");
    theme::setFieldText(record.background, "GONE.RAW");
    writeTheme("Gone.the", record);
    // The frame is still written, black where the picture is missing.
    EXPECT_EQ(runRender("Gone.the", "gone.raw", game, err.file()), kExitFailed);
    EXPECT_EQ(err.text(), "Error: Cannot open file GONE.RAW\n");
    EXPECT_EQ(readBytes("gone.raw"), std::vector<std::uint8_t>(230400, 0));

    Capture missing;
    // A theme that cannot be opened fails with no output file.
    EXPECT_EQ(runRender("nothing.the", "n.png", game, missing.file()), kExitFailed);
    EXPECT_EQ(missing.text(), "Error: Cannot open file!\n");
    EXPECT_FALSE(fs::exists("n.png"));

    Capture noFolder;
    // An output folder that does not exist is a failure too.
    EXPECT_EQ(runRender("Gone.the", "no/such/folder.png", game, noFolder.file()), kExitFailed);
}

}  // namespace
}  // namespace vnk::themekit
