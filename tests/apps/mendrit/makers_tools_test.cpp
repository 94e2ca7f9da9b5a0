/*
 * Tests the editor's tools for theme makers: Import Picture, Check Theme, the picture watcher that
 * reloads the preview when a chosen file changes on disk, the offer to copy files picked outside
 * the theme's folder, the save-time report of names left out of the theme file, and Export Theme
 * Package. MakersToolsTest starts each test from a saved theme "Art" with the game folder current,
 * and builds paths with at() because file choices move the current directory. Pictures are written
 * as PNGs through Qt or as raw files through writeRaw, three bytes a pixel: a 320x240 background
 * is 230400 bytes, a 70x10 blocks strip 2100. Watcher tests fire its timer by hand and move file
 * times forward with touchLater.
 */
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/main_menu.h"
#include "apps/mendrit/shell/picture_watcher.h"
#include "core/package/package_install.h"
#include "core/package/package_preview.h"
#include "core/raster/frame_buffer.h"
#include "core/theme/theme_file.h"
#include "tests/apps/mendrit/editor_fixture.h"
#include "tests/support/media_bytes.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <gmock/gmock.h>

#include <chrono>

namespace vnk::mendrit::testing {
namespace {

using gui::Answer;
using ::testing::ElementsAre;

// The id of the watcher's timer in the headless window's timer table, used both to read its period
// and to fire it.
constexpr int kTimer = PictureWatcher::kTimerId;

// Makes the parent folders, then writes a w by h picture of one colour. The ASSERT returns only
// from this helper, but it still marks the calling test as failed.
void writePng(const std::string& path, int w, int h, QColor color) {
    fs::create_directories(fs::path(path).parent_path());
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    ASSERT_TRUE(image.save(QString::fromStdString(path), "PNG"));
}

// The file's time moves on, as it does between two saves of a paint program.
void touchLater(const std::string& path) {
    // Moves the stamp two seconds past its current value instead of relying on the rewrite's own
    // time, so each rewrite in these tests reads as newer.
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
}

// The copy offer's exact text. The folder is passed as themeFolder, which already ends in a slash,
// so it is quoted with that slash.
std::string copyOffer(const std::string& name, const std::string& folder) {
    return "\"" + name + "\" is not in the theme's folder \"" + folder +
           "\".\nOnly files in that folder are saved with the theme.\n\nCopy it there now?";
}

// A theme "Art" made and saved, the game folder current again.
class MakersToolsTest : public EditorTest {
protected:
    // Saving a theme and the file choices can change the current directory, so the game folder is
    // made current again. Records are cleared so each test sees only its own boxes and dialogs.
    void SetUp() override {
        EditorTest::SetUp();
        createTheme("Art");
        saveTheme();
        fs::current_path(startupFolder);
        themeFolder = startupFolder + "/themes/Art/";
        backend.clearRecords();
    }

    // Paths from the game folder: choices move the current directory.
    std::string at(const std::string& relative) const { return startupFolder + "/" + relative; }

    // The frame is 320 pixels wide and stored row after row, so (x, y) is at y * 320 + x.
    raster::Pixel16 framePixel(int x, int y) const { return shell->objects.frame.pixels()[y * 320 + x]; }

    std::string themeFolder;
};

// Graphics has five items, with Import Picture after a separator at 3. Extra has six, with Check
// Theme at 4 and Export at 5. Export stays grayed while the theme is unsaved, even after the other
// theme commands are enabled.
TEST_F(EditorTest, MakersToolsFollowTheMenuAndNeedATheme) {
    const gui::MenuResource& menu = mainMenu();
    const auto& graphics = menu.bar[2].items;
    ASSERT_EQ(graphics.size(), 5u);
    EXPECT_EQ(graphics[3].kind, gui::MenuItem::Kind::Separator);
    EXPECT_EQ(graphics[4].text, "&Import Picture...");
    EXPECT_EQ(graphics[4].id, 121);
    const auto& extra = menu.bar[4].items;
    ASSERT_EQ(extra.size(), 6u);
    EXPECT_EQ(extra[4].text, "&Check Theme");
    EXPECT_EQ(extra[4].id, 122);
    EXPECT_EQ(extra[5].text, "E&xport Theme Package...");
    EXPECT_EQ(extra[5].id, 124);

    // Grayed like the other theme commands until there is a theme.
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdImportPicture));
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdCheckTheme));
    EXPECT_FALSE(window->clickMenu(kCmdCheckTheme));
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdExportPackage));
    createTheme("Now");
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdImportPicture));
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdCheckTheme));
    // A package holds the theme as saved.
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdExportPackage));
    saveTheme();
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdExportPackage));
}

// A 640x480 picture matches the background's 4:3 shape. Stretch brings it to 320x240, written as
// 320 * 240 * 3 = 230400 bytes of sky.raw. The theme names it and counts as changed, so Save is
// enabled.
TEST_F(MakersToolsTest, ImportPictureScalesIntoTheThemeFolder) {
    writePng(at("paint/sky.png"), 640, 480, QColor(255, 0, 0));
    backend.chooseFile(at("paint/sky.png"));
    backend.scriptDialog([](DialogDriver& d) {
        EXPECT_EQ(d.dialog().text(kImportFileLabel), "Picture: sky.png");
        EXPECT_EQ(d.dialog().text(kImportFoundSize), "Size found: 640 x 480");
        EXPECT_EQ(d.dialog().text(kImportNeededSize), "Size needed: 320 x 240");
        EXPECT_TRUE(d.dialog().isChecked(kImportAsBackground));
        // A photo fills the background unless another fit is chosen.
        EXPECT_TRUE(d.dialog().isChecked(kImportFill));
        d.click(kImportStretch);
        d.click(kImportButton);
    });
    ASSERT_TRUE(window->clickMenu(kCmdImportPicture));

    const auto& dialog = backend.dialogs().at(0);
    EXPECT_EQ(dialog.name, "IMPORTPICTURE");
    EXPECT_EQ(dialog.caption, "Import Picture");
    EXPECT_NE(backend.fileDialogs().at(0).filter.patterns.find("*.png"), std::string::npos);
    EXPECT_EQ(backend.fileDialogs().at(0).filter.title, "Import Picture");
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_EQ(readBytes(themeFolder + "sky.raw").size(), 230400u);
    EXPECT_EQ(theme().names.background, "sky.raw");
    EXPECT_FALSE(theme().themeSaved);
    EXPECT_TRUE(window->isMenuItemEnabled(kCmdSave));
    // The red fill reaches both the frame buffer and the window's client area.
    EXPECT_EQ(framePixel(0, 0), 0xF800);
    EXPECT_EQ(window->client().at(0, 0), raster::screenColor(0xF800));

    // Saved, the theme file names it: it lies in the theme folder.
    saveTheme();
    EXPECT_EQ(theme::fieldText(theme().record().background), "sky.raw");
    EXPECT_EQ(messageTexts().size(), 1u);  // the save question alone
}

// A 70x10 picture is exactly the blocks' size, so Blocks is chosen and Crop is grayed. Switching
// to the 100x200 game window makes the sizes differ and enables Crop. The old blocks.raw is 700
// pixels of (1, 2, 3), 2100 bytes, and Cancel leaves it untouched.
TEST_F(MakersToolsTest, ImportPicturePicksTheKindBySizeAndAsksBeforeReplacing) {
    writePng(at("paint/blocks.png"), 70, 10, QColor(0, 255, 0));
    writeRaw(themeFolder + "blocks.raw", 700, 1, 2, 3);

    // The size names the kind; another kind can be chosen, and Cancel writes nothing.
    backend.chooseFile(at("paint/blocks.png"));
    backend.scriptDialog([](DialogDriver& d) {
        EXPECT_TRUE(d.dialog().isChecked(kImportAsBlocks));
        EXPECT_TRUE(d.dialog().isEnabled(kImportButton));
        EXPECT_FALSE(d.dialog().isEnabled(kImportCrop));
        d.click(kImportAsGameWindow);
        EXPECT_EQ(d.dialog().text(kImportNeededSize), "Size needed: 100 x 200");
        EXPECT_TRUE(d.dialog().isEnabled(kImportButton));
        EXPECT_TRUE(d.dialog().isEnabled(kImportCrop));
        d.click(gui::kIdCancel);
    });
    window->clickMenu(kCmdImportPicture);
    EXPECT_EQ(readBytes(themeFolder + "blocks.raw").size(), 2100u);
    EXPECT_TRUE(theme().names.blocks.empty());
    EXPECT_TRUE(theme().themeSaved);

    // A file of that name is replaced only on Yes.
    const std::string replace = "\"blocks.raw\" already exists in the theme's folder.\nDo you want to replace it?";
    // The same replace question is asked both times. On No, byte 1 is still the old green 2 and
    // the theme names no blocks. On Yes, it is the imported green 255, and the first block pixel
    // is read from the new file.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        backend.clearRecords();
        backend.chooseFile(at("paint/blocks.png"));
        backend.scriptDialog([](DialogDriver& d) { d.click(kImportButton); });
        backend.answerMessageBox(answer);
        window->clickMenu(kCmdImportPicture);
        EXPECT_THAT(messageTexts(), ElementsAre(replace));
        EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Import Picture");
        const std::vector<std::uint8_t> raw = readBytes(themeFolder + "blocks.raw");
        ASSERT_EQ(raw.size(), 2100u);
        if (answer == Answer::No) {
            EXPECT_EQ(raw[1], 2);
            EXPECT_TRUE(theme().names.blocks.empty());
        } else {
            EXPECT_EQ(raw[1], 255);
            EXPECT_EQ(theme().names.blocks, "blocks.raw");
            EXPECT_EQ(theme().shape(0).blockPixels[0], 0x07E0);
        }
    }
}

// Shown as it will come in, made while the dialog waits: the kind its shape
// is nearest, and each fit as it is chosen, bars in the colour chosen.
TEST_F(MakersToolsTest, ImportPictureShowsThePictureAsItWillComeIn) {
    // Returns waitFor's result, so a preview that never leaves "Preparing the preview..." fails
    // the ASSERT instead of hanging the test.
    const auto preparing = [](DialogDriver& d) {
        return d.waitFor([&] { return d.dialog().text(kImportAdvice) != "Preparing the preview..."; });
    };
    struct Guess {
        const char* name;
        int w, h;
        int kindButton, fitButton;
        int previewW, previewH;
    };
    // The kind is the one whose shape is nearest. For 300x900 the width is 1/3 of the height,
    // closer to the game window's 1/2 than to the background's 4/3 or the blocks' 7/1; 840x12 is
    // far wider and goes to blocks. The preview takes the chosen kind's size.
    const Guess guesses[] = {
        {"strip.png", 840, 12, kImportAsBlocks, kImportStretch, 70, 10},
        {"tall.png", 300, 900, kImportAsGameWindow, kImportFill, 100, 200},
        {"wide.png", 900, 506, kImportAsBackground, kImportFill, 320, 240},
    };
    for (const Guess& g : guesses) {
        writePng(at("paint/") + g.name, g.w, g.h, QColor(0, 0, 255));
        backend.chooseFile(at("paint/") + g.name);
        backend.scriptDialog([&](DialogDriver& d) {
            EXPECT_TRUE(d.dialog().isChecked(g.kindButton)) << g.name;
            EXPECT_TRUE(d.dialog().isChecked(g.fitButton)) << g.name;
            ASSERT_TRUE(preparing(d)) << g.name;
            const raster::Surface* shown = d.dialog().picture(kImportPreview);
            ASSERT_TRUE(shown) << g.name;
            EXPECT_EQ(shown->width, g.previewW) << g.name;
            EXPECT_EQ(shown->height, g.previewH) << g.name;
            EXPECT_EQ(shown->at(0, 0), raster::rgb(0, 0, 255)) << g.name;
            d.click(gui::kIdCancel);
        });
        window->clickMenu(kCmdImportPicture);
    }

    // A wide picture fitted whole on the background, bars above and below.
    writePng(at("paint/wide.png"), 200, 50, QColor(255, 0, 0));
    backend.chooseFile(at("paint/wide.png"));
    backend.chooseColor(raster::rgb(0, 96, 0));
    backend.scriptDialog([&](DialogDriver& d) {
        d.click(kImportAsBackground);
        // The bars' colour is grayed until a fit that leaves bars is chosen.
        EXPECT_FALSE(d.dialog().isEnabled(kImportBarsColour));
        d.click(kImportFit);
        ASSERT_TRUE(preparing(d));
        EXPECT_EQ(d.dialog().picture(kImportPreview)->at(0, 79), raster::kBlack);
        EXPECT_EQ(d.dialog().picture(kImportPreview)->at(0, 80), raster::rgb(255, 0, 0));
        ASSERT_TRUE(d.dialog().isEnabled(kImportBarsColour));
        // The queued chooseColor answers the colour dialog this click opens; the swatch and the
        // next preview take the colour.
        d.click(kImportBarsColour);
        EXPECT_EQ(d.dialog().fillColor(kImportBarsSwatch), raster::rgb(0, 96, 0));
        ASSERT_TRUE(preparing(d));
        EXPECT_EQ(d.dialog().picture(kImportPreview)->at(0, 79), raster::rgb(0, 96, 0));
        // From the fits, Enter imports what is shown.
        d.click(kImportFit);
        d.pressEnter();
    });
    window->clickMenu(kCmdImportPicture);
    EXPECT_EQ(theme().names.background, "wide.raw");
    const std::vector<std::uint8_t> raw = readBytes(themeFolder + "wide.raw");
    ASSERT_EQ(raw.size(), 230400u);
    // Byte 1 is the green of the first pixel, in the bar. (80 * 320) * 3 is the first byte of row
    // 80, the picture's red.
    EXPECT_EQ(raw[1], 96);                 // a bar above
    EXPECT_EQ(raw[(80 * 320) * 3], 255);  // the picture
}

// Four bytes of text under a .png name. Only the message's start is fixed (rfind at 0), because
// the reason in brackets comes from the picture reader. No dialog opens and no raw file is
// written.
TEST_F(MakersToolsTest, ImportPictureRefusesWhatIsNoPicture) {
    writeBytes(at("paint/notes.png"), {'n', 'o', 't', 'e'});
    backend.chooseFile(at("paint/notes.png"));
    window->clickMenu(kCmdImportPicture);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Error");
    EXPECT_EQ(backend.messageBoxes()[0].request.text.rfind("notes.png is not a picture that can be read (", 0), 0u);
    EXPECT_TRUE(backend.dialogs().empty());
    EXPECT_TRUE(theme().themeSaved);
    EXPECT_FALSE(fs::exists(themeFolder + "notes.raw"));
}

// Cut in half, the PNG still has its header, so the size is read and the dialog opens. The failure
// comes only when Import reads the pixels; it is reported then, and nothing is written or named.
TEST_F(MakersToolsTest, ImportPictureAsksFromTheSizeAndTellsADamagedPictureAfter) {
    // A copy broken off halfway: its header tells the size, its pixels are missing.
    writePng(at("paint/half.png"), 640, 480, QColor(255, 0, 0));
    std::vector<std::uint8_t> png = readBytes(at("paint/half.png"));
    png.resize(png.size() / 2);
    writeBytes(at("paint/half.png"), png);
    backend.chooseFile(at("paint/half.png"));
    backend.scriptDialog([](DialogDriver& d) {
        EXPECT_EQ(d.dialog().text(kImportFoundSize), "Size found: 640 x 480");
        d.click(kImportButton);
    });
    window->clickMenu(kCmdImportPicture);
    EXPECT_EQ(backend.dialogs().size(), 1u);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Error");
    EXPECT_EQ(backend.messageBoxes()[0].request.text,
              "half.png is not a picture that can be read (the file is cut short or damaged)");
    EXPECT_FALSE(fs::exists(themeFolder + "half.raw"));
    EXPECT_TRUE(theme().names.background.empty());
    EXPECT_TRUE(theme().themeSaved);
}

// Three stages: a new theme with its one error; a clean theme once blocks exist; then three
// findings, two errors before one warning. The icon is None for a clean theme and Warning when
// there are problems.
TEST_F(MakersToolsTest, CheckThemeShowsTheFindingsInABox) {
    // A new theme has no blocks yet: its pieces could not be seen.
    window->clickMenu(kCmdCheckTheme);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.text,
              "Theme \"Art.the\" has 1 problem:\n\nerror: blocks: no blocks picture: the pieces cannot be seen");
    writeBytes(themeFolder + "blocks.raw", std::vector<std::uint8_t>(2100, 90));
    backend.chooseFile(themeFolder + "blocks.raw");
    window->clickMenu(kCmdBlocks);
    backend.clearRecords();

    window->clickMenu(kCmdCheckTheme);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.text, "No problems found in theme \"Art.the\".");
    EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Check Theme");
    EXPECT_EQ(backend.messageBoxes()[0].request.icon, gui::Icon::None);

    // A background from another folder, not copied; a sound that is no wave; an unreadable font.
    writeRaw(at("elsewhere/bg.raw"), 320 * 240, 1, 2, 3);
    backend.chooseFile(at("elsewhere/bg.raw"));
    backend.answerMessageBox(Answer::No);
    window->clickMenu(kCmdBackground);
    writeBytes(themeFolder + "over.wav", vnk::testing::modBytes());
    backend.chooseFile(themeFolder + "over.wav");
    window->clickMenu(kCmdGameOverSound);
    // A shadow of the font's own colour is only a warning, shown with the colour's number.
    theme().setFontShadowColor(theme().getFontColor());
    backend.clearRecords();

    window->clickMenu(kCmdCheckTheme);
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.text,
              "Theme \"Art.the\" has 3 problems:\n"
              "\nerror: background: \"bg.raw\" is not in the theme folder"
              "\nerror: gameOverSound: \"over.wav\" is not a wave file"
              "\nwarning: fontShadowColor: the same as fontColor (65504): the text cannot be read");
    EXPECT_EQ(backend.messageBoxes()[0].request.icon, gui::Icon::Warning);
}

// Check Theme as players will see it: a red font over a mid-grey game window
// reads at 1.4:1; the files the theme no longer names close the box, a note
// that makes no problem of them.
TEST_F(MakersToolsTest, CheckThemeMeasuresTheTextsAndListsUnusedFiles) {
    writeBytes(themeFolder + "blocks.raw", std::vector<std::uint8_t>(2100, 90));
    backend.chooseFile(themeFolder + "blocks.raw");
    window->clickMenu(kCmdBlocks);
    writeBytes(themeFolder + "spacefun.raw", {1});
    writeBytes(themeFolder + "bricks_strip.raw", {1});
    backend.clearRecords();
    window->clickMenu(kCmdCheckTheme);
    EXPECT_THAT(messageTexts(), ElementsAre("No problems found in theme \"Art.the\".\n\n"
                                            "Files the theme does not use: bricks_strip.raw, spacefun.raw"));
    EXPECT_EQ(backend.messageBoxes()[0].request.icon, gui::Icon::None);

    // The game window is grey 104 throughout; with transparency 255 and font colour 63488 the
    // contrast measured is 1.4:1, below the 3:1 the warning quotes.
    writeRaw(themeFolder + "window.raw", 100 * 200, 104, 104, 104);
    backend.chooseFile(themeFolder + "window.raw");
    window->clickMenu(kCmdGameWindow);
    theme().setWindowTransparency(255);
    theme().setFontColor(63488);
    backend.clearRecords();
    window->clickMenu(kCmdCheckTheme);
    EXPECT_THAT(messageTexts(),
                ElementsAre("Theme \"Art.the\" has 1 problem:\n\nwarning: fontColor: the font colour 63488 stands at "
                            "1.4:1 on the game window; texts under 3:1 are hard to read\n\n"
                            "Files the theme does not use: bricks_strip.raw, spacefun.raw"));
}

// Choosing a picture starts the watcher's timer at its period. One look sees a changed file, and a
// second look finding it unchanged reloads and redraws, so a single fire never shows the new
// picture.
TEST_F(MakersToolsTest, ThePreviewFollowsARewrittenPicture) {
    const std::string bg = themeFolder + "bg.raw";
    writeRaw(bg, 320 * 240, 248, 0, 0);
    backend.chooseFile(bg);
    window->clickMenu(kCmdBackground);
    ASSERT_EQ(framePixel(0, 0), 0xF800);
    ASSERT_EQ(window->timers().at(kTimer), PictureWatcher::kPeriodMilliseconds);
    backend.clearRecords();

    // Saved again: one look sees the change, the next finds it settled and redraws.
    writeRaw(bg, 320 * 240, 0, 0, 248);
    touchLater(bg);
    window->fireTimer(kTimer);
    EXPECT_EQ(framePixel(0, 0), 0xF800);
    window->fireTimer(kTimer);
    EXPECT_EQ(framePixel(0, 0), 0x001F);
    EXPECT_EQ(window->client().at(0, 0), raster::screenColor(0x001F));

    // Half written: no box however many looks, until it is whole.
    writeRaw(bg, 1000, 0, 252, 0);
    touchLater(bg);
    // One look short of kLooksBeforeReport while the file is too short, so no error box comes up;
    // once whole, two looks load it.
    for (int i = 0; i < PictureWatcher::kLooksBeforeReport - 1; ++i) window->fireTimer(kTimer);
    writeRaw(bg, 320 * 240, 0, 252, 0);
    touchLater(bg);
    window->fireTimer(kTimer);
    window->fireTimer(kTimer);
    EXPECT_EQ(framePixel(0, 0), 0x07E0);
    EXPECT_TRUE(backend.messageBoxes().empty());
    EXPECT_EQ(theme().names.background, "bg.raw");
}

// 699 pixels (2097 bytes) is not a blocks file. Across three times the report threshold, the
// reader's message appears once, and the last good blocks stay in use.
TEST_F(MakersToolsTest, APictureThatStaysWrongShowsTheReadersMessageOnce) {
    const std::string blocks = themeFolder + "blocks.raw";
    writeRaw(blocks, 700, 248, 0, 0);
    backend.chooseFile(blocks);
    window->clickMenu(kCmdBlocks);
    const bool savedBefore = theme().themeSaved;
    backend.clearRecords();

    writeRaw(blocks, 699, 0, 0, 248);
    touchLater(blocks);
    for (int i = 0; i < 3 * PictureWatcher::kLooksBeforeReport; ++i) window->fireTimer(kTimer);
    EXPECT_EQ(messageTexts(), std::vector<std::string>{"Error: Invalid file size"});
    EXPECT_EQ(theme().shape(0).blockPixels[0], 0xF800);  // the last good blocks stay

    // Mended, it shows; gone, the reader says so once.
    writeRaw(blocks, 700, 0, 0, 248);
    touchLater(blocks);
    window->fireTimer(kTimer);
    window->fireTimer(kTimer);
    EXPECT_EQ(theme().shape(0).blockPixels[0], 0x001F);
    fs::remove(blocks);
    for (int i = 0; i < 3 * PictureWatcher::kLooksBeforeReport; ++i) window->fireTimer(kTimer);
    EXPECT_THAT(messageTexts(), ElementsAre("Error: Invalid file size", "Error: Cannot open file " + blocks));
    EXPECT_EQ(theme().themeSaved, savedBefore);
}

// Yes copies each file into the theme's folder byte for byte, and the theme names the copy, so the
// saved fields hold bare names.
TEST_F(MakersToolsTest, APictureFromElsewhereCopiedOnYes) {
    writeRaw(at("elsewhere/bg.raw"), 320 * 240, 0, 0, 248);
    writeBytes(at("elsewhere/tune.mod"), vnk::testing::modBytes());
    backend.chooseFile(at("elsewhere/bg.raw"));
    backend.answerMessageBox(Answer::Yes);
    window->clickMenu(kCmdBackground);
    backend.chooseFile(at("elsewhere/tune.mod"));
    backend.answerMessageBox(Answer::Yes);
    window->clickMenu(kCmdMusic);
    EXPECT_THAT(messageTexts(), ElementsAre(copyOffer("bg.raw", themeFolder), copyOffer("tune.mod", themeFolder)));
    EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Copy File");
    EXPECT_EQ(readBytes(themeFolder + "bg.raw"), readBytes(at("elsewhere/bg.raw")));
    EXPECT_EQ(readBytes(themeFolder + "tune.mod"), readBytes(at("elsewhere/tune.mod")));
    EXPECT_EQ(theme().names.background, "bg.raw");
    EXPECT_EQ(framePixel(0, 0), 0x001F);

    // The preview follows the copy, not the file it came from.
    writeRaw(at("elsewhere/bg.raw"), 320 * 240, 248, 0, 0);
    touchLater(at("elsewhere/bg.raw"));
    window->fireTimer(kTimer);
    window->fireTimer(kTimer);
    EXPECT_EQ(framePixel(0, 0), 0x001F);

    backend.clearRecords();
    saveTheme();
    EXPECT_EQ(theme::fieldText(theme().record().background), "bg.raw");
    EXPECT_EQ(theme::fieldText(theme().record().music), "tune.mod");
    EXPECT_THAT(messageTexts(), ElementsAre("Are you sure you want to save?"));
}

// Two answers are queued: Yes to copy, then No to replacing win.raw. The folder's file keeps its
// red 248 in byte 0, and the game window is read from the picked file. With Yes twice, byte 2, the
// blue, becomes 248.
TEST_F(MakersToolsTest, CopyAsksBeforeReplacingAndNoThenUsesThePickedFile) {
    writeRaw(at("elsewhere/win.raw"), 100 * 200, 0, 0, 248);
    writeRaw(themeFolder + "win.raw", 100 * 200, 248, 0, 0);
    backend.chooseFile(at("elsewhere/win.raw"));
    backend.answerMessageBox(Answer::Yes);  // copy
    backend.answerMessageBox(Answer::No);   // but do not replace
    window->clickMenu(kCmdGameWindow);
    EXPECT_THAT(messageTexts(),
                ElementsAre(copyOffer("win.raw", themeFolder),
                            "\"win.raw\" already exists in the theme's folder.\nDo you want to replace it?"));
    EXPECT_EQ(readBytes(themeFolder + "win.raw")[0], 248);
    EXPECT_EQ(theme().gameWindowPixels()[0], 0x001F);  // read from where it was picked

    backend.clearRecords();
    backend.chooseFile(at("elsewhere/win.raw"));
    backend.answerMessageBox(Answer::Yes);
    backend.answerMessageBox(Answer::Yes);
    window->clickMenu(kCmdGameWindow);
    EXPECT_EQ(readBytes(themeFolder + "win.raw")[2], 248);
}

// On No, the theme holds the name and shows the picture, but nothing is copied. Saving leaves both
// fields empty and warns, listing each left-out name on its own line indented four spaces.
TEST_F(MakersToolsTest, NoLeavesThePickedFileAndSaveSaysWhatWasNotStored) {
    writeRaw(at("elsewhere/bg.raw"), 320 * 240, 0, 0, 248);
    writeBytes(at("elsewhere/end.wav"), vnk::testing::waveBytes());
    backend.chooseFile(at("elsewhere/bg.raw"));
    backend.answerMessageBox(Answer::No);
    window->clickMenu(kCmdBackground);
    backend.chooseFile(at("elsewhere/end.wav"));
    backend.answerMessageBox(Answer::No);
    window->clickMenu(kCmdGameOverSound);
    EXPECT_FALSE(fs::exists(themeFolder + "bg.raw"));
    EXPECT_EQ(theme().names.background, "bg.raw");
    EXPECT_EQ(framePixel(0, 0), 0x001F);  // shown, as before

    backend.clearRecords();
    saveTheme();
    EXPECT_TRUE(theme().themeSaved);
    EXPECT_EQ(theme::fieldText(theme().record().background), "");
    EXPECT_EQ(theme::fieldText(theme().record().gameOverSound), "");
    EXPECT_THAT(messageTexts(),
                ElementsAre("Are you sure you want to save?",
                            "The theme was saved, but these files are not in its folder, so the theme file does "
                            "not name them:\n\n    bg.raw\n    end.wav\n\nCopy them into \"" +
                                themeFolder + "\" and save again."));
    EXPECT_EQ(backend.messageBoxes()[1].request.caption, "Save Theme");
    EXPECT_EQ(backend.messageBoxes()[1].request.icon, gui::Icon::Warning);

    // Copied by hand and saved again: stored, and nothing more to say.
    fs::copy_file(at("elsewhere/bg.raw"), themeFolder + "bg.raw");
    fs::copy_file(at("elsewhere/end.wav"), themeFolder + "end.wav");
    // Copying by hand changes no theme state, so the unsaved flag and the Save item are set
    // directly to allow another save.
    theme().themeSaved = false;
    window->setMenuItemEnabled(kCmdSave, true);
    backend.clearRecords();
    saveTheme();
    EXPECT_EQ(theme::fieldText(theme().record().background), "bg.raw");
    EXPECT_EQ(theme::fieldText(theme().record().gameOverSound), "end.wav");
    EXPECT_THAT(messageTexts(), ElementsAre("Are you sure you want to save?"));
}

// 76 + 4 = 80 characters fill the field exactly and are stored. The 81-character name, 77 + 4, is
// put into names directly, bypassing the setter; with no such file in the folder it is reported as
// left out.
TEST_F(MakersToolsTest, SaveNamesOnlyTheNamesItReallyLeftOut) {
    // 80 characters fill the record's field exactly: stored, so nothing to say.
    const std::string name80 = std::string(76, 'm') + ".mod";
    writeBytes(themeFolder + name80, vnk::testing::modBytes());
    backend.chooseFile(themeFolder + name80);
    window->clickMenu(kCmdMusic);
    ASSERT_EQ(theme().names.music, name80);
    backend.clearRecords();
    saveTheme();
    EXPECT_EQ(theme::fieldText(theme().record().music), name80);
    EXPECT_THAT(messageTexts(), ElementsAre("Are you sure you want to save?"));

    // 81 characters cannot be chosen (the setter refuses them); a name that long
    // that the theme holds with no file in its folder is not stored, and said so.
    const std::string name81 = std::string(77, 'n') + ".wav";
    theme().names.gameOverSound = name81;
    theme().themeSaved = false;
    window->setMenuItemEnabled(kCmdSave, true);
    backend.clearRecords();
    saveTheme();
    EXPECT_THAT(messageTexts(),
                ElementsAre("Are you sure you want to save?",
                            "The theme was saved, but these files are not in its folder, so the theme file does "
                            "not name them:\n\n    " +
                                name81 + "\n\nCopy them into \"" + themeFolder + "\" and save again."));
}

// 81 + 4 = 85 characters is too long. The import is refused with the length message, and the
// theme, Save, Undo and the frame (still 0, no background) stay as they were.
TEST_F(MakersToolsTest, AnImportTheThemeRefusesChangesNothingAndSaysWhy) {
    // Its .raw name would be 85 characters: more than a theme may name.
    const std::string longName = std::string(81, 'p') + ".png";
    const std::string rawName = std::string(81, 'p') + ".raw";
    writePng(at("paint/" + longName), 320, 240, QColor(255, 0, 0));
    writeRaw(themeFolder + "kept.raw", 320 * 240, 0, 0, 248);
    backend.chooseFile(at("paint/" + longName));
    backend.scriptDialog([](DialogDriver& d) { d.click(kImportButton); });
    window->clickMenu(kCmdImportPicture);
    EXPECT_THAT(messageTexts(), ElementsAre("File name too long (Maximum 80 characters)."));
    EXPECT_FALSE(fs::exists(themeFolder + rawName));
    EXPECT_TRUE(theme().names.background.empty());
    EXPECT_TRUE(theme().themeSaved);
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdSave));
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdUndo));
    EXPECT_EQ(framePixel(0, 0), 0);

    // A file it was to replace comes back as it was.
    writeRaw(themeFolder + rawName, 320 * 240, 0, 0, 248);
    backend.clearRecords();
    backend.chooseFile(at("paint/" + longName));
    backend.scriptDialog([](DialogDriver& d) { d.click(kImportButton); });
    backend.answerMessageBox(Answer::Yes);
    window->clickMenu(kCmdImportPicture);
    EXPECT_EQ(readBytes(themeFolder + rawName)[2], 248);
    EXPECT_TRUE(theme().themeSaved);
}

// With the theme's folder removed, the import stops with a message. No raw file is written beside
// the picture in the current folder, and the theme stays unchanged and saved.
TEST_F(MakersToolsTest, AnImportWithNoThemeFolderWritesNothingAndSaysWhy) {
    writePng(at("paint/sky.png"), 320, 240, QColor(255, 0, 0));
    fs::remove_all(themeFolder);
    backend.chooseFile(at("paint/sky.png"));
    backend.scriptDialog([](DialogDriver& d) { d.click(kImportButton); });
    window->clickMenu(kCmdImportPicture);
    EXPECT_THAT(messageTexts(), ElementsAre("The picture was not imported: the theme's folder " + themeFolder +
                                            " cannot be made the current directory."));
    EXPECT_FALSE(fs::exists(at("paint/sky.raw")));
    EXPECT_TRUE(theme().names.background.empty());
    EXPECT_TRUE(theme().themeSaved);
}

}  // namespace
}  // namespace vnk::mendrit::testing

namespace vnk::mendrit::testing {
namespace {

// Export Theme Package writes what the installer takes back file for file,
// with the preview drawn as themekit render draws it.
TEST_F(MakersToolsTest, ExportThemePackageWritesThePackageTheInstallerTakesBack) {
    // 230400 bytes of 40 fill a background and 2100 bytes of 90 fill the blocks; Export stays
    // grayed until the theme is saved.
    writeBytes(themeFolder + "sky.raw", std::vector<std::uint8_t>(230400, 40));
    backend.chooseFile(themeFolder + "sky.raw");
    ASSERT_TRUE(window->clickMenu(kCmdBackground));
    writeBytes(themeFolder + "blocks.raw", std::vector<std::uint8_t>(2100, 90));
    backend.chooseFile(themeFolder + "blocks.raw");
    ASSERT_TRUE(window->clickMenu(kCmdBlocks));
    EXPECT_FALSE(window->isMenuItemEnabled(kCmdExportPackage)) << "grayed while unsaved";
    saveTheme();
    fs::current_path(startupFolder);
    backend.clearRecords();

    // The chosen name has no extension; the message shows that .vnktheme was added. The shared
    // folder must exist before the click.
    backend.chooseFile(at("shared/Art"));  // the extension comes with the filter
    fs::create_directories(at("shared"));
    ASSERT_TRUE(window->clickMenu(kCmdExportPackage));
    ASSERT_EQ(backend.fileDialogs().size(), 1u);
    const auto& chooser = backend.fileDialogs()[0];
    EXPECT_TRUE(chooser.save);
    EXPECT_EQ(chooser.filter.patterns, "*.vnktheme");
    EXPECT_EQ(chooser.filter.title, "Export Theme Package");
    EXPECT_EQ(chooser.initialName, "Art.vnktheme");
    ASSERT_EQ(backend.messageBoxes().size(), 1u);
    EXPECT_EQ(backend.messageBoxes()[0].request.text,
              "The theme package " + at("shared/Art.vnktheme") + " is written.");

    std::vector<std::string> problems;
    // The preview is drawn separately here, from the same folders, to compare with the preview.png
    // the installer unpacks.
    const std::optional<std::string> preview = package::themePreviewPng(shell->checker.codec(), themeFolder, startupFolder, problems);
    ASSERT_TRUE(preview);
    fs::create_directories(at("player/themes"));
    const package::InstallResult installed =
        package::installPackage(shell->checker, at("shared/Art.vnktheme"), at("player/themes"), nullptr);
    ASSERT_TRUE(installed.status) << installed.status.message();
    // The installer must give back the theme file and both pictures byte for byte as they lie in
    // the theme's folder.
    for (const char* name : {"Art.the", "sky.raw", "blocks.raw"}) {
        EXPECT_EQ(readBytes(at(std::string("player/themes/Art/") + name)), readBytes(themeFolder + name)) << name;
    }
    const std::vector<std::uint8_t> png = readBytes(at("player/themes/Art/preview.png"));
    EXPECT_EQ(std::string(png.begin(), png.end()), *preview);
}

}  // namespace
}  // namespace vnk::mendrit::testing
