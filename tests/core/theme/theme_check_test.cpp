/*
 * Runs ThemeChecker over whole theme folders built on disk and compares its findings, printed by
 * findingLine, with expected lines. makeTheme writes one folder under themes/ with media files and
 * a record naming them. It applies at most one change to the record and one to the files, then
 * writes the record's first size bytes. A PlayerTakesAll judge and the Qt picture codec feed a
 * fresh checker for each path. The tests want no lines for good themes, exactly one line for each
 * broken theme, and every problem of a theme listed in record order.
 */
#include "core/theme/theme_check.h"

#include "tests/support/file_bytes.h"
#include "platform/image_io/qt_picture_codec.h"
#include "tests/support/media_bytes.h"
#include "tests/support/temp_folder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

namespace vnk::theme {
namespace {

namespace fs = std::filesystem;
using namespace vnk::testing;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The findings keep their order, so ElementsAre also checks the order in which the checker reports
// them.
std::vector<std::string> lines(const std::vector<Finding>& findings) {
    std::vector<std::string> out;
    for (const Finding& f : findings) out.push_back(findingLine(f));
    return out;
}

// A theme folder themes/NAME with a theme file naming nine good media files,
// then one change to the record and one to the files.
void makeTheme(const std::string& name, const std::function<void(ThemeFileRecord&)>& changeRecord = {},
               const std::function<void(const fs::path&)>& changeFiles = {}, std::size_t size = 1066) {
    // The path is relative, so themes lands in the current folder, which the fixture's TempFolder
    // provides.
    const fs::path folder = fs::path("themes") / name;
    // Raw pictures take three bytes a pixel here, as the expected lines show: a 100 by 200 window
    // holds 100 * 200 * 3 = 60000 bytes.
    testing::writeRaw(folder / "bg.raw", 320 * 240, 10, 20, 30);
    testing::writeRaw(folder / "win.raw", 100 * 200, 10, 20, 30);
    testing::writeRaw(folder / "blk.raw", 70 * 10, 10, 20, 30);
    testing::writeBytes(folder / "tune.mod", testing::modBytes());
    for (const char* sound : {"place.wav", "lines.wav", "four.wav", "level.wav", "over.wav"}) {
        testing::writeBytes(folder / sound, testing::waveBytes());
    }
    ThemeFileRecord record = emptyRecord();
    setFieldText(record.themeFile, name + ".the");
    setFieldText(record.background, "bg.raw");
    setFieldText(record.gameWindow, "win.raw");
    setFieldText(record.blocks, "blk.raw");
    setFieldText(record.music, "tune.mod");
    setFieldText(record.placeBlockSound, "place.wav");
    setFieldText(record.linesSound, "lines.wav");
    setFieldText(record.fourLinesSound, "four.wav");
    setFieldText(record.changeLevelSound, "level.wav");
    setFieldText(record.gameOverSound, "over.wav");
    // The description holds a CR LF break and two bytes above 127 that the checker must accept,
    // unlike 0x81 and 0x9D in the broken cases.
    setFieldText(record.description, "Sky and sea.\r\nMusic: caf\xE9 \x80 band.");
    // Both changes run before encoding, so a record change reaches the theme file, and a file
    // change can overwrite a good media file written above.
    if (changeRecord) changeRecord(record);
    if (changeFiles) changeFiles(folder);
    const ThemeFileBytes bytes = encodeRecord(record);
    // The default 1066 writes the whole record, and a smaller size cuts it, as in the Short case.
    // The size must not exceed the encoded record.
    testing::writeBytes(folder / (name + ".the"), std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + size));
}

// The checker's own rules: the player is asked and takes everything, so what
// is found is the checker's (the player's verdicts are the media judge's tests).
class PlayerTakesAll : public MediaJudge {
public:
    std::vector<PlayerAnswer> load(const std::vector<MediaFile>& files) override {
        // Every file is answered as playing, whatever its kind, so the judge itself never adds a
        // finding.
        return std::vector<PlayerAnswer>(files.size(), PlayerAnswer{PlayerAnswer::Outcome::Plays, "module", {}, 0, 0});
    }
};

// A new judge, codec and checker are made for each call, so nothing found in one theme can affect
// the next.
std::vector<Finding> checkThemePath(const std::string& path) {
    PlayerTakesAll judge;
    image_io::QtPictureCodec codec;
    ThemeChecker checker(judge, codec);
    return checker.check(path).findings;
}

class ThemeCheckTest : public ::testing::Test {
protected:
    testing::TempFolder folder{"vnk check"};
};

TEST_F(ThemeCheckTest, ACleanThemeHasNoFinding) {
    makeTheme("Clean");
    // Names stored in another case, as short names often are, still find their files.
    makeTheme("Upper", [](ThemeFileRecord& r) {
        setFieldText(r.themeFile, "UPPER.THE");
        setFieldText(r.background, "BG.RAW");
        setFieldText(r.music, "Tune.Mod");
    });
    // The other module kinds, and a font colour equal to a shadow that is not drawn.
    makeTheme(
        "Kinds",
        [](ThemeFileRecord& r) {
            setFieldText(r.music, "tune.xm");
            // A shadow equal to the font colour is accepted when it is not drawn; in Unreadable
            // the same colours draw it and give a warning.
            r.fontShadowColor = r.fontColor;
            r.useFontShadow = 0;
            // 64 and 255 are the highest values allowed; LoudMusic and Solid below show that 65
            // and 256 are refused.
            r.musicVolume = 64;
            r.windowTransparency = 255;
        },
        [](const fs::path& f) { testing::writeBytes(f / "tune.xm", testing::xmBytes()); });
    for (const char* name : {"Clean", "Upper", "Kinds"}) {
        // Each good theme must pass both when named by its folder and when named by its theme
        // file.
        EXPECT_THAT(lines(checkThemePath("themes/" + std::string(name))), IsEmpty()) << name;
        EXPECT_THAT(lines(checkThemePath("themes/" + std::string(name) + "/" + name + ".the")), IsEmpty()) << name;
    }
}

TEST_F(ThemeCheckTest, EachBrokenThemeGivesItsOneLine) {
    using R = ThemeFileRecord;
    struct Broken {
        std::string name;
        std::function<void(R&)> record;
        std::function<void(const fs::path&)> files;
        std::size_t size;
        std::string line;
    };
    const std::vector<Broken> broken = {
        {"Short", {}, {}, 1065, "error: theme file: \"Short.the\" holds 1065 bytes; a theme file holds 1066"},
        {"Unended",
         [](R& r) { std::fill(std::begin(r.background), std::end(r.background), 'b'); },
         {},
         1066,
         "error: background: no ending zero within its 80 bytes"},
        {"Renamed",
         [](R& r) { setFieldText(r.themeFile, "Other.the"); },
         {},
         1066,
         "error: themeFile: names \"Other.the\", but the file is \"Renamed.the\""},
        {"Nameless",
         [](R& r) { setFieldText(r.themeFile, ""); },
         {},
         1066,
         "error: themeFile: empty: the editor opens the file as no theme at all"},
        {"NotBare",
         [](R& r) { setFieldText(r.music, "../NotBare/tune.mod"); },
         {},
         1066,
         "error: music: \"../NotBare/tune.mod\" is not a bare file name"},
        {"Missing",
         [](R& r) { setFieldText(r.linesSound, "gone.wav"); },
         {},
         1066,
         "error: linesSound: \"gone.wav\" is not in the theme folder"},
        {"WrongSize",
         {},
         [](const fs::path& f) { testing::writeRaw(f / "win.raw", 320 * 240, 1, 2, 3); },
         1066,
         "error: gameWindow: \"win.raw\" holds 230400 bytes; a 100 x 200 picture holds 60000"},
        {"TornBlocks",
         {},
         [](const fs::path& f) { testing::writeRaw(f / "blk.raw", 699, 1, 2, 3); },
         1066,
         "error: blocks: \"blk.raw\" holds 2097 bytes; a 70 x 10 picture holds 2100"},
        {"NotModule",
         {},
         [](const fs::path& f) { testing::writeBytes(f / "tune.mod", testing::waveBytes()); },
         1066,
         "error: music: \"tune.mod\" is a wave file, not a module; the music must be a MOD, S3M, MTM or XM module"},
        {"NotWave",
         {},
         [](const fs::path& f) { testing::writeBytes(f / "over.wav", testing::modBytes()); },
         1066,
         "error: gameOverSound: \"over.wav\" is not a wave file"},
        {"LoudMusic", [](R& r) { r.musicVolume = 65; }, {}, 1066, "error: musicVolume: 65 is over 64"},
        {"LoudSound", [](R& r) { r.soundVolume = 1000; }, {}, 1066, "error: soundVolume: 1000 is over 64"},
        {"Solid", [](R& r) { r.windowTransparency = 256; }, {}, 1066, "error: windowTransparency: 256 is over 255"},
        {"LongText",
         [](R& r) { setFieldText(r.description, std::string(251, 'x')); },
         {},
         1066,
         "error: description: 251 characters; at most 250"},
        {"OddText",
         [](R& r) { setFieldText(r.description, "abcd\x81"); },
         {},
         1066,
         "error: description: byte 0x81 at character 5 is not Windows-1252 text"},
        {"Unreadable",
         [](R& r) { r.fontShadowColor = r.fontColor; },
         {},
         1066,
         "warning: fontShadowColor: the same as fontColor (65504): the text cannot be read"},
    };
    std::map<std::string, std::string> expected;
    for (const Broken& b : broken) {
        makeTheme(b.name, b.record, b.files, b.size);
        expected[b.name] = b.line;
    }
    // A folder without a theme file of its own name.
    makeTheme("Lost");
    // After the rename, the folder holds a theme file, but not one named after the folder.
    fs::rename("themes/Lost/Lost.the", "themes/Lost/Found.the");
    expected["Lost"] = "error: theme file: the folder \"Lost\" holds no \"Lost.the\"";

    // Every folder on disk is checked, so none is left out by the table.
    std::size_t checked = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator("themes")) {
        const std::string name = entry.path().filename().string();
        ASSERT_TRUE(expected.count(name)) << name;
        // Every folder found must be in the table and give exactly its one line.
        EXPECT_THAT(lines(checkThemePath(entry.path().string())), ElementsAre(expected[name])) << name;
        ++checked;
    }
    // The counts must match, so no table entry lacks a folder on disk.
    EXPECT_EQ(checked, expected.size());

    // The file itself, given in place of its folder, names the mismatch with the folder.
    EXPECT_THAT(lines(checkThemePath("themes/Lost/Found.the")),
                ElementsAre("error: theme file: \"Found.the\" lies in the folder \"Lost\"; the launcher lists "
                            "only a folder N holding N.the",
                            "error: themeFile: names \"Lost.the\", but the file is \"Found.the\""));
    // A path that does not exist gives one line naming the path as given.
    EXPECT_THAT(lines(checkThemePath("themes/Nowhere")),
                ElementsAre("error: theme file: \"themes/Nowhere\" does not exist"));
}

TEST_F(ThemeCheckTest, EveryProblemAtOnceInRecordOrder) {
    // Four problems in different fields, plus a three-byte place.wav, must all appear together.
    // They are listed in record order (background, placeBlockSound, soundVolume, description), not
    // in the order the changes were made.
    makeTheme(
        "Many",
        [](ThemeFileRecord& r) {
            setFieldText(r.background, "none.raw");
            r.soundVolume = 99;
            setFieldText(r.description, "\x9D");
        },
        [](const fs::path& f) {
            testing::writeBytes(f / "place.wav", {1, 2, 3});
        });
    EXPECT_THAT(
        lines(checkThemePath("themes/Many")),
        ElementsAre("error: background: \"none.raw\" is not in the theme folder",
                    "error: placeBlockSound: \"place.wav\" is not a wave file", "error: soundVolume: 99 is over 64",
                    "error: description: byte 0x9D at character 1 is not Windows-1252 text"));
}

}  // namespace
}  // namespace vnk::theme
