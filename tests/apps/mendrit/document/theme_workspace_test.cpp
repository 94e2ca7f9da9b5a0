/*
 * Tests saving and opening theme files through newTheme, saveTheme and openTheme on the document
 * fixture, with message boxes answered ahead of time and recorded by the headless backend. Each
 * test works in a fresh game folder. newTheme leaves the game folder current, while a confirmed
 * save makes the theme's folder current and leaves it so. The byte checks pin the 1066-byte
 * record: ten 80-byte name fields, a block of numbers at 800 to 810, and the description from 811.
 * Failure paths check two things: the error box that is reported, and that no file on disk was
 * changed or left behind.
 */
#include "apps/mendrit/document/theme_workspace.h"

#include "tests/apps/mendrit/document/document_fixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>

namespace vnk::mendrit {
namespace {

namespace fs = std::filesystem;
using gui::Answer;
using gui::Buttons;
using gui::Icon;
using vnk::testing::readBytes;
using vnk::testing::writeBytes;
using vnk::testing::writeRaw;

class WorkspaceTest : public vnk::testing::DocumentTest {
protected:
    // Absolute folder as the editor spells it, under the game's lower-case themes folder and
    // ending in a slash, so it can be compared with themeFolder and with box texts.
    std::string folderOf(const std::string& name) const { return game + "/themes/" + name + "/"; }

    // Expected notice after a new theme: the file name is given with its extension, the folder as
    // folderOf builds it.
    static Box newThemeNotice(const std::string& fileName, const std::string& folder) {
        return {"Theme \"" + fileName + "\" will be saved in directory \"" + folder +
                    "\".\n\nMake sure to copy all your theme files into this directory before loading them. If "
                    "you don't, your theme will not work.",
                "New Theme", Icon::None, Buttons::Ok};
    }
    // Question shown when a theme of that name already exists on disk; here the name is given
    // without its extension.
    static Box overwriteQuestion(const std::string& name) {
        return {"Theme \"" + name + ".the\" already exists.\nDo you want to overwrite current theme?", "New Theme",
                Icon::Error, Buttons::YesNo};
    }
    static Box saveQuestion() { return {"Are you sure you want to save?", "Save Theme", Icon::None, Buttons::YesNo}; }

    // Queues the answer for the save question before saving, so the question box returns it at
    // once; Yes unless a test says otherwise.
    bool save(Answer answer = Answer::Yes) {
        backend.answerMessageBox(answer);
        return saveTheme(*objects);
    }

    // Every file under a folder, as relative paths.
    static std::vector<std::string> filesUnder(const fs::path& root) {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            // Only regular files are listed, so empty folders left behind by a failed save do not
            // count.
            if (entry.is_regular_file()) found.push_back(fs::relative(entry.path(), root).string());
        }
        // Sorted so that comparisons do not depend on the order the directory gives.
        std::sort(found.begin(), found.end());
        return found;
    }
};

TEST_F(WorkspaceTest, NewThemeSavedAsIsGivesTheKnownRecord) {
    newTheme(*objects, "Alpine");
    EXPECT_EQ(boxes(), std::vector<Box>{newThemeNotice("Alpine.the", folderOf("Alpine"))});
    EXPECT_TRUE(fs::is_directory("themes/Alpine"));
    EXPECT_EQ(theme().names.themeFile, "Alpine.the");
    EXPECT_EQ(theme().themeFolder, folderOf("Alpine"));
    EXPECT_EQ(theme().record.themeFile[0], 0);  // until the first save
    // Making the theme does not change the current directory; only the save below does.
    EXPECT_EQ(fs::current_path(), game);

    backend.clearRecords();
    ASSERT_TRUE(save());
    EXPECT_EQ(boxes(), std::vector<Box>{saveQuestion()});
    // The save leaves the theme folder current, so the relative names that follow are read from
    // it.
    EXPECT_EQ(fs::current_path(), game + "/themes/Alpine");

    const std::vector<std::uint8_t> bytes = readBytes("Alpine.the");
    // 1066 = ten 80-byte name fields (800) + eleven number bytes (800 to 810) + a 255-byte
    // description from 811.
    ASSERT_EQ(bytes.size(), 1066u);
    // The first name field now holds the theme file's own name, nul-terminated, although it was
    // empty before the save.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "Alpine.the");
    // The other nine name fields start at 80, 160, ..., 720 and are empty in a new theme.
    for (std::size_t at = 80; at < 800; at += 80) EXPECT_EQ(bytes[at], 0) << at;
    const std::vector<std::uint8_t> numbers(bytes.begin() + 800, bytes.begin() + 811);
    // Pinned byte by byte, so any change to a new theme's default numbers or to how they are
    // encoded fails here.
    EXPECT_EQ(numbers, (std::vector<std::uint8_t>{0x0A, 0x00, 0x40, 0x00, 0x80, 0x00, 0xE0, 0xFF, 0x00, 0x00, 0x01}));
    EXPECT_EQ(bytes[811], 0);
    // The save writes only the theme file into the theme folder.
    EXPECT_EQ(filesUnder("."), std::vector<std::string>{"Alpine.the"});
}

TEST_F(WorkspaceTest, SavedThemeOpensWithEveryFieldAndPicture) {
    newTheme(*objects, "Night Fall");
    // The user copies the media into the theme folder and picks them from there.
    const fs::path media = "themes/Night Fall";
    // 76800 pixels is 320 x 240, the background size; pure blue.
    writeRaw(media / "Starry Sky.raw", 76800, 0, 0, 255);
    // 20000 pixels is 100 x 200, the game window size; pure green. The 700 pixels below are 70 x
    // 10, the blocks size.
    writeRaw(media / "glass.raw", 20000, 0, 255, 0);
    writeRaw(media / "Bricks.RAW", 700, 255, 0, 0);
    for (const char* name : {"tune.xm", "drop.wav", "line.wav", "four.wav", "level.wav", "over.wav"}) {
        writeBytes(media / name, {1, 2, 3});
    }
    // The setters read names relative to the current directory, so the media are picked from
    // inside the theme folder.
    fs::current_path(media);
    theme::Theme& t = theme();
    ASSERT_TRUE(t.setBackground("Starry Sky.raw"));
    ASSERT_TRUE(t.setGameWindow("glass.raw"));
    ASSERT_TRUE(t.setBlocks("Bricks.RAW"));
    (void)t.setMusic("tune.xm");
    (void)t.setPlaceBlockSound("drop.wav");
    (void)t.setLinesSound("line.wav");
    (void)t.setFourLinesSound("four.wav");
    (void)t.setChangeLevelSound("level.wav");
    (void)t.setGameOverSound("over.wav");
    t.setMusicVolume(33);
    t.setSoundVolume(0);
    t.setWindowTransparency(200);
    t.setFontColor(0x07FF);
    t.setFontShadowColor(0xC000);
    t.setUseFontShadow(0);
    t.setDescription("Cold stars.\r\nPlay at night.");
    // Back to the game folder, because the save makes the theme folder current by itself.
    fs::current_path(game);
    ASSERT_TRUE(save());

    const std::vector<std::uint8_t> bytes = readBytes("Night Fall.the");
    ASSERT_EQ(bytes.size(), 1066u);
    const char* description = reinterpret_cast<const char*>(bytes.data() + 811);
    EXPECT_EQ(std::string(description), "Cold stars.\r\nPlay at night.");
    // "Cold stars." is 11 characters long, so CR and LF sit at 822 and 823: the line break is
    // stored exactly as typed.
    EXPECT_EQ(bytes[811 + 11], 13);
    EXPECT_EQ(bytes[811 + 12], 10);
    // Copy of the record as saved, to compare with what a fresh editor decodes.
    const theme::ThemeFileRecord saved = t.record;

    // A fresh editor opens it from the theme folder, as the file chooser leaves it.
    fs::current_path(game);
    // The old objects are destroyed before the new ones are made, so one editor object set exists
    // at a time.
    objects.reset();
    objects = std::make_unique<EditorObjects>();
    backend.clearRecords();
    fs::current_path(media);
    // The file is named in a different case than on disk; the open finds it anyway and shows no
    // box.
    openTheme(*objects, "night fall.THE");
    EXPECT_TRUE(boxes().empty());
    const theme::Theme& back = theme();
    // Comparing encoded bytes covers every byte of the record, including what follows each name's
    // terminator.
    EXPECT_EQ(theme::encodeRecord(back.record), theme::encodeRecord(saved));
    const std::vector<std::string> expectedNames = {"Night Fall.the", "Starry Sky.raw", "glass.raw", "Bricks.RAW",
                                                    "tune.xm",        "drop.wav",       "line.wav",  "four.wav",
                                                    "level.wav",      "over.wav"};
    for (std::size_t i = 0; i < expectedNames.size(); ++i) {
        // The names in memory and the record's name fields both follow the fields() order: theme
        // file, three pictures, music, then five sounds.
        EXPECT_EQ(*back.names.fields()[i], expectedNames[i]);
        EXPECT_EQ(theme::fieldText(theme::nameFields(back.record)[i], 80), expectedNames[i]);
    }
    EXPECT_EQ(back.themeFolder, folderOf("Night Fall"));
    // Pixel 76799 is the background's last pixel; blue 255 becomes 0x001F in 5-6-5.
    EXPECT_EQ(back.backgroundPixels()[76799], 0x001F);
    EXPECT_EQ(back.gameWindowPixels()[0], 0x07E0);
    EXPECT_EQ(back.shape(3).blockPixels[42], 0xF800);
    // The font's colours and shadow flag are handed on to the font object on open, not only kept
    // in the record.
    EXPECT_EQ(objects->font.color(), 0x07FF);
    EXPECT_EQ(objects->font.shadowColor(), 0xC000);
    EXPECT_FALSE(objects->font.shadow());
}

TEST_F(WorkspaceTest, NewOverAnExistingThemeAsksFirst) {
    // The folders on disk are spelled otherwise than the editor spells them.
    fs::remove("themes");
    // 3000 bytes is not the size of a theme file, so any rewrite would show in the size checks
    // below.
    writeBytes("Themes/ALPINE/alpine.THE", std::vector<std::uint8_t>(3000, 0xAB));
    newTheme(*objects, "Other");
    const std::string otherFolder = theme().themeFolder;
    backend.clearRecords();

    // No to the overwrite question.
    backend.answerMessageBox(Answer::No);
    newTheme(*objects, "Alpine");
    EXPECT_EQ(boxes(), std::vector<Box>{overwriteQuestion("Alpine")});
    // After No, the current theme, its folder and the file on disk all stay as they were.
    EXPECT_EQ(theme().names.themeFile, "Other.the");
    EXPECT_EQ(theme().themeFolder, otherFolder);
    EXPECT_EQ(readBytes("Themes/ALPINE/alpine.THE").size(), 3000u);

    backend.clearRecords();
    backend.answerMessageBox(Answer::Yes);
    // After Yes, the notice still shows the editor's own spelling of the folder.
    newTheme(*objects, "Alpine");
    EXPECT_EQ(boxes(),
              (std::vector<Box>{overwriteQuestion("Alpine"), newThemeNotice("Alpine.the", folderOf("Alpine"))}));
    EXPECT_EQ(readBytes("Themes/ALPINE/alpine.THE").size(), 3000u);  // until the save
    ASSERT_TRUE(save());
    // The file on disk is replaced under its own spelling.
    EXPECT_EQ(filesUnder(game + "/Themes/ALPINE"), std::vector<std::string>{"alpine.THE"});
    const std::vector<std::uint8_t> bytes = readBytes(game + "/Themes/ALPINE/alpine.THE");
    ASSERT_EQ(bytes.size(), 1066u);
    // The stored theme-file name takes the spelling found on disk as well.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "alpine.THE");
    // Same last number byte as a new theme's, as in the first test.
    EXPECT_EQ(bytes[810], 1);
}

TEST_F(WorkspaceTest, SaveRefusesWithoutThemeOrWithoutYes) {
    // With no theme, the save is refused before any question is asked.
    ASSERT_FALSE(saveTheme(*objects));
    EXPECT_EQ(boxes(), std::vector<Box>{errorBox("You must create a new theme before saving.")});

    newTheme(*objects, "Alpine");
    backend.clearRecords();
    // After No, nothing is written and the current directory stays the game folder.
    EXPECT_FALSE(save(Answer::No));
    EXPECT_EQ(boxes(), std::vector<Box>{saveQuestion()});
    EXPECT_EQ(fs::current_path(), game);
    // Only the two graphics files that were already there.
    EXPECT_TRUE(filesUnder(".") == (std::vector<std::string>{"graphics/font.raw", "graphics/gameinfo.raw"}));
}

TEST_F(WorkspaceTest, SaveStopsWhenTheThemeFolderCannotBeMadeCurrent) {
    // With the themes folder gone, newTheme still shows its notice, but the theme folder cannot be
    // entered at save time.
    fs::remove_all("themes");
    newTheme(*objects, "Alpine");
    EXPECT_EQ(boxes(), std::vector<Box>{newThemeNotice("Alpine.the", folderOf("Alpine"))});
    backend.clearRecords();
    // The question comes first; the save then fails to change directory, reports it, and writes
    // nothing.
    EXPECT_FALSE(save());
    EXPECT_EQ(boxes(), (std::vector<Box>{saveQuestion(),
                                         errorBox("Can't set current directory. Make sure theme name and directory "
                                                  "match.")}));
    EXPECT_EQ(fs::current_path(), game);
    EXPECT_TRUE(filesUnder(".") == (std::vector<std::string>{"graphics/font.raw", "graphics/gameinfo.raw"}));
}

// Lowers the file-size limit so every write past a few bytes fails, as on a
// full disk, and puts it back afterwards.
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the old values are kept, so the destructor can put them
    // back. Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // test process.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // Puts the limit back first, then the signal handler that was in place before.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit saved_{};
    // Set in the constructor to the handler that was installed before.
    sighandler_t previousHandler_;
};

TEST_F(WorkspaceTest, FailedWriteKeepsTheSavedThemeAndReportsIt) {
    newTheme(*objects, "Alpine");
    theme().setDescription("first");
    // A first good save, so the failed save below has something to keep.
    ASSERT_TRUE(save());
    const std::vector<std::uint8_t> before = readBytes("Alpine.the");
    const theme::ThemeFileRecord recordBefore = theme().record;

    theme().setDescription("second");
    // Written into the theme folder, which is current after the save.
    writeRaw("sky.raw", 76800, 9, 9, 9);
    ASSERT_TRUE(theme().setBackground("sky.raw"));
    backend.clearRecords();
    bool saved = true;
    {
        // 100 bytes is below the 1066 the record needs, so the write cannot complete.
        FileSizeLimit limit(100);
        saved = save();
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(boxes(), (std::vector<Box>{saveQuestion(),
                                         errorBox("Cannot write theme file " + folderOf("Alpine") + "Alpine.the.")}));
    // The previously saved file keeps every byte after the failed write.
    EXPECT_EQ(readBytes("Alpine.the"), before);
    // No partly written or extra file is left beside the theme file and the picture.
    EXPECT_EQ(filesUnder("."), (std::vector<std::string>{"Alpine.the", "sky.raw"}));
    // The stored names are as the last good save left them.
    theme::ThemeFileRecord expected = recordBefore;
    // The description was changed directly by setDescription, so only that field differs; the new
    // background name is not stored in the record because the save failed.
    theme::setFieldText(expected.description, "second");
    EXPECT_EQ(theme::encodeRecord(theme().record), theme::encodeRecord(expected));
}

TEST_F(WorkspaceTest, FailedWriteOfANewThemeLeavesNothingBehind) {
    newTheme(*objects, "Alpine");
    // A folder in the theme file's place: the file cannot be put there.
    fs::create_directories("themes/Alpine/Alpine.the");
    backend.clearRecords();
    // The theme folder can be entered, but the file cannot be created where a folder stands.
    EXPECT_FALSE(save());
    EXPECT_EQ(boxes(), (std::vector<Box>{saveQuestion(),
                                         errorBox("Cannot write theme file " + folderOf("Alpine") + "Alpine.the.")}));
    // Only the blocking folder remains, and it is not counted as a file.
    EXPECT_TRUE(filesUnder(game + "/themes").empty());

    // Clears the way, so the second try fails on size instead.
    fs::remove("Alpine.the");
    backend.clearRecords();
    {
        FileSizeLimit limit(100);
        // Under the size limit, a partly written file is not left behind either.
        EXPECT_FALSE(save());
    }
    EXPECT_TRUE(filesUnder(game + "/themes").empty());
}

TEST_F(WorkspaceTest, PictureFromOutsideTheThemeFolderIsNotStored) {
    newTheme(*objects, "Alpine");
    writeRaw("elsewhere/sky.raw", 76800, 255, 255, 255);
    fs::current_path("elsewhere");
    // A picture from any folder is accepted and shown.
    ASSERT_TRUE(theme().setBackground("sky.raw"));
    fs::current_path(game);
    ASSERT_TRUE(save());
    // Only names of files found in the theme folder are stored: the record field stays empty,
    // while the editor keeps the name.
    EXPECT_EQ(theme().record.background[0], 0);
    EXPECT_EQ(theme().names.background, "sky.raw");
}

TEST_F(WorkspaceTest, OpenOfAFileThatCannotBeOpenedChangesNothing) {
    newTheme(*objects, "Alpine");
    (void)theme().setMusic("keep.mod");
    backend.clearRecords();
    openTheme(*objects, "missing.the");
    // A file that cannot be opened is reported with this plain error box.
    EXPECT_EQ(boxes(), (std::vector<Box>{{"Error: Cannot open file!", "Error Message", Icon::None, Buttons::Ok}}));
    // The theme, its music name and its folder are unchanged.
    EXPECT_EQ(theme().names.themeFile, "Alpine.the");
    EXPECT_EQ(theme().names.music, "keep.mod");
    EXPECT_EQ(theme().themeFolder, folderOf("Alpine"));
}

TEST_F(WorkspaceTest, OpenLooksNamesUpWhereTheFileWasPickedAndKeepsMissingOnes) {
    theme::ThemeFileRecord record;
    // The record holds upper-case names; the files on disk use a different case.
    theme::setFieldText(record.themeFile, "FROST.THE");
    theme::setFieldText(record.background, "SKY.RAW");
    theme::setFieldText(record.gameWindow, "GONE.RAW");
    theme::setFieldText(record.music, "SONG.MOD");
    theme::setFieldText(record.blocks, "NOBLOCKS.RAW");
    record.windowTransparency = 7;
    record.fontColor = 0x1234;
    record.fontShadowColor = 0x4321;
    record.useFontShadow = 1;
    theme::setFieldText(record.description, "picked elsewhere");
    const theme::ThemeFileBytes image = theme::encodeRecord(record);
    // The picked file lies in pack, not under the game's themes folder.
    writeBytes("pack/frost.the", std::vector<std::uint8_t>(image.begin(), image.end()));
    writeRaw("pack/Sky.raw", 76800, 255, 0, 0);
    // Marks a frame pixel so the test can show that the open clears it.
    objects->frame.pixels()[7] = 0x7777;
    // Blocks of an earlier theme must not show under a missing blocks picture.
    for (theme::PieceShape& shape : theme().shapes()) shape.blockPixels[0] = 0x5555;

    // The current directory is where a file chooser would leave it, and names are looked up there.
    fs::current_path("pack");
    openTheme(*objects, "frost.the");
    const theme::Theme& t = theme();
    // The theme file's name comes from the picked file, not from the record.
    EXPECT_EQ(t.names.themeFile, "frost.the");
    // SKY.RAW matches Sky.raw regardless of case, and the name is taken as spelled on disk.
    EXPECT_EQ(t.names.background, "Sky.raw");
    EXPECT_EQ(t.names.gameWindow, "GONE.RAW");  // no such file: the stored name stays
    EXPECT_EQ(t.names.music, "SONG.MOD");
    EXPECT_EQ(t.names.blocks, "NOBLOCKS.RAW");
    // Every piece kind's blocks are cleared to 0, not left from the earlier theme.
    for (int kind = 0; kind < theme::kPieceKinds; ++kind) EXPECT_EQ(t.shape(kind).blockPixels[0], 0) << kind;
    // The folder is derived from the picked file's name under the game's themes folder, not from
    // pack.
    EXPECT_EQ(t.themeFolder, folderOf("frost"));
    EXPECT_EQ(t.backgroundPixels()[0], 0xF800);
    // A missing game window picture leaves zero pixels.
    EXPECT_EQ(t.gameWindowPixels()[0], 0);
    EXPECT_EQ(t.getDescription(), "picked elsewhere");
    EXPECT_EQ(objects->font.color(), 0x1234);
    EXPECT_EQ(objects->font.shadowColor(), 0x4321);
    EXPECT_TRUE(objects->font.shadow());
    EXPECT_EQ(objects->frame.pixels()[7], 0);
    // Only the missing pictures are reported, by the picture reader; music is never opened.
    EXPECT_EQ(boxes(), (std::vector<Box>{errorBox("Error: Cannot open file GONE.RAW"),
                                         errorBox("Error: Cannot open file NOBLOCKS.RAW")}));
    // Opening does not change the current directory.
    EXPECT_EQ(fs::current_path(), game + "/pack");
}

TEST_F(WorkspaceTest, StoredFolderPartsCannotSteerReadsOrTheSave) {
    theme::ThemeFileRecord record = theme::emptyRecord();
    // Name fields carrying folder parts.
    theme::setFieldText(record.themeFile, "../../outside/Evil.the");
    theme::setFieldText(record.background, "../sky.raw");
    theme::setFieldText(record.gameWindow, "..");
    // A white copy one level above pack; reading it would show that ".." was followed.
    writeRaw("sky.raw", 76800, 255, 255, 255);  // beside the pack, not in it
    writeRaw("pack/sky.raw", 76800, 0, 0, 255);
    const theme::ThemeFileBytes image = theme::encodeRecord(record);
    writeBytes("pack/Evil.the", std::vector<std::uint8_t>(image.begin(), image.end()));
    fs::create_directories("themes/Evil");

    fs::current_path("pack");
    openTheme(*objects, "Evil.the");
    EXPECT_EQ(theme().names.themeFile, "Evil.the");
    // Only the last part of the stored name is kept.
    EXPECT_EQ(theme().names.background, "sky.raw");
    // A name that is only ".." leaves nothing.
    EXPECT_EQ(theme().names.gameWindow, "");
    // Blue, so the copy inside pack was read.
    EXPECT_EQ(theme().backgroundPixels()[0], 0x001F);
    EXPECT_EQ(theme().themeFolder, folderOf("Evil"));
    ASSERT_TRUE(save());
    // The save goes to themes/Evil, and nothing is created outside the game folder.
    EXPECT_TRUE(fs::exists(game + "/themes/Evil/Evil.the"));
    EXPECT_FALSE(fs::exists(fs::path(game).parent_path() / "outside"));
}

TEST_F(WorkspaceTest, OpenOfAnEmptyFileLoadsNoTheme) {
    newTheme(*objects, "Alpine");
    (void)theme().setMusic("tune.xm");
    // Zero bytes.
    writeBytes("empty.the", {});
    backend.clearRecords();
    openTheme(*objects, "empty.the");
    // Unlike a missing file, an empty one gives no box.
    EXPECT_TRUE(boxes().empty());
    // The earlier theme's values are dropped rather than kept: no theme is loaded.
    EXPECT_FALSE(theme().isLoaded());
    EXPECT_EQ(theme().names.music, "");
    EXPECT_EQ(theme().record.musicVolume, 10);
    EXPECT_EQ(theme().themeFolder, game + "/the/");
    // Saving is refused just as when no theme exists.
    EXPECT_FALSE(saveTheme(*objects));
    EXPECT_EQ(boxes(), std::vector<Box>{errorBox("You must create a new theme before saving.")});
}

TEST_F(WorkspaceTest, ShortFileKeepsTheEmptyThemeValuesItDoesNotCover) {
    theme::ThemeFileRecord record;
    theme::setFieldText(record.themeFile, "Short.the");
    record.musicVolume = 50;
    record.soundVolume = 40;
    record.windowTransparency = 30;
    record.fontColor = 20;
    record.fontShadowColor = 10;
    record.useFontShadow = 0;
    theme::setFieldText(record.description, "not reached");
    const theme::ThemeFileBytes image = theme::encodeRecord(record);
    // Cut at 806 bytes, the file keeps window transparency but not font colour.
    writeBytes("Short.the", std::vector<std::uint8_t>(image.begin(), image.begin() + 806));
    openTheme(*objects, "Short.the");
    EXPECT_EQ(theme().names.themeFile, "Short.the");
    EXPECT_EQ(theme().getMusicVolume(), 50);
    EXPECT_EQ(theme().getWindowTransparency(), 30);
    // Font colour lies past the cut, so the new-theme default stays, as do the shadow colour, the
    // shadow flag and the empty description below.
    EXPECT_EQ(theme().getFontColor(), 0xFFE0);
    EXPECT_EQ(theme().getFontShadowColor(), 0);
    EXPECT_TRUE(theme().getUseFontShadow());
    EXPECT_EQ(theme().getDescription(), "");
}

}  // namespace
}  // namespace vnk::mendrit
