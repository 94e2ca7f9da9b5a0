/*
 * Tests theme::Theme through DocumentTest, which builds the editor objects inside a fresh game
 * folder. The tests cover the values a new theme holds, reading the info panel picture when the
 * objects are built, and what reset keeps or clears. They also check the order in which
 * validateThemeName reports reasons and the 80-character limit on media file names. Finally, they
 * check that picture setters change nothing when they fail, how many bits the number setters keep,
 * and how the description is stored and cut. Failures are checked through the message boxes that
 * showIfFailed shows.
 */
#include "core/theme/theme.h"

#include "apps/mendrit/document/show_status.h"

#include "tests/apps/mendrit/document/document_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vnk::mendrit {
namespace {

using vnk::testing::DocumentTest;
using vnk::testing::writeRaw;

using ThemeRecordTest = DocumentTest;

TEST_F(ThemeRecordTest, NewThemeHoldsTheEmptyThemeValues) {
    const theme::Theme& t = theme();
    EXPECT_EQ(t.record().musicVolume, 10);
    EXPECT_EQ(t.record().soundVolume, 64);
    EXPECT_EQ(t.record().windowTransparency, 128);
    EXPECT_EQ(t.record().fontColor, 65504);
    EXPECT_EQ(t.record().fontShadowColor, 0);
    EXPECT_EQ(t.record().useFontShadow, 1);
    // The record's name fields are fixed character arrays, and a zero first byte means each one
    // holds an empty string.
    for (const char* field : theme::nameFields(t.record())) EXPECT_EQ(field[0], 0);
    for (const std::string* name : t.names.fields()) EXPECT_TRUE(name->empty());
    EXPECT_EQ(t.getDescription(), "");
    EXPECT_FALSE(t.isLoaded());
    EXPECT_TRUE(t.themeSaved);
    EXPECT_EQ(t.themeFolder, "");
    // startupFolder is the folder that was current when the fixture built the objects.
    EXPECT_EQ(t.startupFolder, game);
    EXPECT_EQ(t.shape(6).size, 4);
    EXPECT_STREQ(t.palette()[8].name, "Yellow");
}

TEST_F(ThemeRecordTest, InfoPanelIsReadAtConstructionAndAMissingOneIsReported) {
    // Build a second set of objects over a real panel picture.
    writeRaw("graphics/gameinfo.raw", 6720, 255, 255, 255);
    objects.reset();
    objects = std::make_unique<EditorObjects>();
    EXPECT_EQ(theme().infoPanelPixels()[6719], 0xFFFF);
    EXPECT_TRUE(backend.messageBoxes().empty());

    // With the panel picture gone, a fresh build leaves the panel at zero and reports the failure
    // in a single Error box.
    std::filesystem::remove("graphics/gameinfo.raw");
    objects.reset();
    objects = std::make_unique<EditorObjects>();
    EXPECT_EQ(theme().infoPanelPixels()[0], 0);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Error");
}

TEST_F(ThemeRecordTest, ResetKeepsFolderInfoPanelAndBlocks) {
    theme::Theme& t = theme();
    t.themeFolder = "/somewhere/themes/X/";
    std::vector<raster::Pixel16> panel = t.infoPanelPixels();
    panel[5] = 0x1111;
    t.setInfoPanelPixels(panel);
    std::vector<raster::Pixel16> block(std::begin(t.shape(2).blockPixels), std::end(t.shape(2).blockPixels));
    block[7] = 0x2222;
    t.setBlockPixels(2, block);
    std::vector<raster::Pixel16> background = t.backgroundPixels();
    background[9] = 0x3333;
    t.setBackgroundPixels(background);
    std::vector<raster::Pixel16> window = t.gameWindowPixels();
    window[9] = 0x4444;
    t.setGameWindowPixels(window);
    t.names.music = "song.mod";
    ASSERT_TRUE(t.setStoredName(4, "SONG.MOD"));
    t.setDescription("text");
    t.setFontColor(1);
    // reset clears the background, the game window, the names, the description and the record's
    // stored names, and restores the default font colour. It keeps the theme folder, the info
    // panel and the block pixels.
    t.reset();
    EXPECT_EQ(t.themeFolder, "/somewhere/themes/X/");
    EXPECT_EQ(t.infoPanelPixels()[5], 0x1111);
    EXPECT_EQ(t.shape(2).blockPixels[7], 0x2222);
    EXPECT_EQ(t.backgroundPixels()[9], 0);
    EXPECT_EQ(t.gameWindowPixels()[9], 0);
    EXPECT_EQ(t.names.music, "");
    EXPECT_EQ(t.record().music[0], 0);
    EXPECT_EQ(t.getDescription(), "");
    EXPECT_EQ(t.getFontColor(), 0xFFE0);
}

TEST_F(ThemeRecordTest, ValidateThemeNameGivesTheFirstFailingReason) {
    const std::string invalid =
        "Invalid characters in Theme name.\nValid characters include: Letters, numbers, spaces, underscores, and "
        "hyphens.";
    struct Row {
        std::string name;
        std::string message;  // empty: accepted
    };
    // The reasons are checked in this order: empty, longer than 76, first character not a letter,
    // then any invalid character. "1" followed by 80 letters is 81 characters, and it gets the
    // length message rather than the letter one. A non-ASCII byte is refused as "not a letter"
    // when it comes first, and as invalid when it comes later.
    const Row rows[] = {
        {"A", ""},
        {"Dark Night", ""},
        {"Ice_Age-2 x", ""},
        {std::string(76, 'z'), ""},  // "N.the" fills the 80-byte name field
        {"", "No theme name was entered."},
        {std::string(77, 'z'), "Theme name is too long (Maximum 76 characters)."},
        {std::string(81, 'z'), "Theme name is too long (Maximum 76 characters)."},
        {"1" + std::string(80, 'z'), "Theme name is too long (Maximum 76 characters)."},
        {"9lives", "Theme name must begin with a letter."},
        {"_x", "Theme name must begin with a letter."},
        {"-x", "Theme name must begin with a letter."},
        {" x", "Theme name must begin with a letter."},
        {"\xC4pfel", "Theme name must begin with a letter."},
        {"Wow!", invalid},
        {"v1.0", invalid},
        {"Caf\xE9", invalid},
        {"a/b", invalid},
    };
    for (const Row& row : rows) {
        backend.clearRecords();
        // showIfFailed returns true only for an accepted name, and an accepted name must show no
        // box.
        EXPECT_EQ(showIfFailed(theme::Theme::validateThemeName(row.name)), row.message.empty()) << row.name;
        if (row.message.empty()) {
            EXPECT_TRUE(boxes().empty()) << row.name;
        } else {
            EXPECT_EQ(boxes(), std::vector<Box>{errorBox(row.message)}) << row.name;
        }
    }
}

TEST_F(ThemeRecordTest, MediaNamesOverEightyCharactersAreRefused) {
    using Setter = base::Status (theme::Theme::*)(const std::string&);
    struct Row {
        // Pairs each setter with the ThemeNames field it writes, through a member-function pointer
        // and a data-member pointer.
        Setter set;
        std::string theme::ThemeNames::*name;
    };
    const Row rows[] = {
        {&theme::Theme::setMusic, &theme::ThemeNames::music},
        {&theme::Theme::setPlaceBlockSound, &theme::ThemeNames::placeBlockSound},
        {&theme::Theme::setLinesSound, &theme::ThemeNames::linesSound},
        {&theme::Theme::setFourLinesSound, &theme::ThemeNames::fourLinesSound},
        {&theme::Theme::setChangeLevelSound, &theme::ThemeNames::changeLevelSound},
        {&theme::Theme::setGameOverSound, &theme::ThemeNames::gameOverSound},
        {&theme::Theme::setBackground, &theme::ThemeNames::background},
        {&theme::Theme::setGameWindow, &theme::ThemeNames::gameWindow},
        {&theme::Theme::setBlocks, &theme::ThemeNames::blocks},
    };
    // 76 + 4 = 80 characters, the longest accepted name. tooLong is 81.
    const std::string longest = std::string(76, 'm') + ".wav";
    const std::string tooLong = "x" + longest;
    for (const Row& row : rows) {
        theme::Theme& t = theme();
        t.names.*row.name = "before.raw";
        backend.clearRecords();
        // A refused name leaves the field as it was and shows the single "too long" box.
        EXPECT_FALSE(showIfFailed((t.*row.set)(tooLong)));
        EXPECT_EQ(t.names.*row.name, "before.raw");
        EXPECT_EQ(boxes(), std::vector<Box>{errorBox("File name too long (Maximum 80 characters).")});
    }
    // Music and sounds take any name of 80 characters; the file is not opened.
    for (int i = 0; i < 6; ++i) {
        backend.clearRecords();
        EXPECT_TRUE(showIfFailed((theme().*rows[i].set)(longest)));
        EXPECT_EQ(theme().names.*rows[i].name, longest);
        EXPECT_TRUE(boxes().empty());
    }
}

TEST_F(ThemeRecordTest, PictureSettersChangeNameAndPixelsOnlyOnSuccess) {
    // 76800 red pixels come back as 0xF800. small.raw is one pixel short of that. glass.raw holds
    // 20000 blue pixels, which come back as 0x001F.
    writeRaw("sky.raw", 76800, 255, 0, 0);
    writeRaw("small.raw", 76799, 0, 255, 0);
    writeRaw("glass.raw", 20000, 0, 0, 255);
    theme::Theme& t = theme();
    ASSERT_TRUE(showIfFailed(t.setBackground("sky.raw")));
    ASSERT_TRUE(showIfFailed(t.setGameWindow("glass.raw")));
    EXPECT_EQ(t.names.background, "sky.raw");
    EXPECT_EQ(t.backgroundPixels()[76799], 0xF800);
    EXPECT_EQ(t.gameWindowPixels()[19999], 0x001F);

    // Each failed setter shows a box, three in all. The names and pixels from the earlier
    // successful calls stay, and blocks stays empty.
    EXPECT_FALSE(showIfFailed(t.setBackground("small.raw")));
    EXPECT_FALSE(showIfFailed(t.setGameWindow("nothing.raw")));
    EXPECT_FALSE(showIfFailed(t.setBlocks("nothing.raw")));
    EXPECT_EQ(t.names.background, "sky.raw");
    EXPECT_EQ(t.names.gameWindow, "glass.raw");
    EXPECT_EQ(t.names.blocks, "");
    EXPECT_EQ(t.backgroundPixels()[0], 0xF800);
    EXPECT_EQ(t.gameWindowPixels()[0], 0x001F);
    EXPECT_EQ(backend.messageBoxes().size(), 3u);

    // 700 pixels, enough for seven 10 by 10 blocks. Yellow, 255, 255, 0, reads back as 0xFFE0.
    writeRaw("blocks.raw", 700, 255, 255, 0);
    EXPECT_TRUE(showIfFailed(t.setBlocks("blocks.raw")));
    EXPECT_EQ(t.names.blocks, "blocks.raw");
    EXPECT_EQ(t.shape(6).blockPixels[99], 0xFFE0);
}

TEST_F(ThemeRecordTest, NumberSettersKeepTheLowBitsUntested) {
    theme::Theme& t = theme();
    // No range check is applied. 300 comes back as 300. 0x12345 keeps its low 16 bits, 0x2345, and
    // 0x10000 + 24 comes back as 24.
    t.setWindowTransparency(300);
    t.setMusicVolume(0x12345);
    t.setSoundVolume(65);
    t.setFontColor(65535);
    t.setFontShadowColor(0x10000 + 24);
    t.setUseFontShadow(0);
    EXPECT_EQ(t.getWindowTransparency(), 300);
    EXPECT_EQ(t.getMusicVolume(), 0x2345);
    EXPECT_EQ(t.getSoundVolume(), 65);
    EXPECT_EQ(t.getFontColor(), 65535);
    EXPECT_EQ(t.getFontShadowColor(), 24);
    EXPECT_FALSE(t.getUseFontShadow());
}

TEST_F(ThemeRecordTest, DescriptionIsKeptByteForByteAndCutToItsField) {
    theme::Theme& t = theme();
    // Line breaks are stored as typed, "\r\n" included.
    t.setDescription("Line one\r\nLine two");
    EXPECT_EQ(t.getDescription(), "Line one\r\nLine two");
    // 300 characters come back cut to the first 254.
    t.setDescription(std::string(300, 'w'));
    EXPECT_EQ(t.getDescription(), std::string(254, 'w'));
}

}  // namespace
}  // namespace vnk::mendrit
