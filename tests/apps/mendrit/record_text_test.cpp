#include "apps/mendrit/shell/command_ids.h"
#include "core/theme/theme_file.h"
#include "tests/apps/mendrit/editor_fixture.h"

#include <string_view>

namespace vnk::mendrit::testing {
namespace {

std::string repeat(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The text field of a saved theme file at `offset`, read to its width.
std::string savedField(const std::string& path, std::size_t offset, std::size_t width) {
    const std::vector<std::uint8_t> bytes = readBytes(path);
    if (bytes.size() != theme::kThemeFileSize) return "<" + std::to_string(bytes.size()) + " bytes>";
    return theme::fieldText(reinterpret_cast<const char*>(bytes.data()) + offset, width);
}

// A change that keeps every setting: the volumes' OK. Save is enabled again.
void touch(HeadlessBackend& backend, HeadlessMainWindow& window) {
    backend.scriptDialog([](DialogDriver& d) { d.click(1); });
    window.clickMenu(kCmdStartingVolume);
}

// Descriptions go through the dialog as the desktop's Unicode and into the
// record as Windows-1252, one byte a character.
class DescriptionTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        createTheme("Texts");
        saveTheme();
        backend.clearRecords();
        path = startupFolder + "/themes/Texts/Texts.the";
    }
    std::string savedDescription() const {
        return savedField(path, theme::kDescriptionOffset, theme::kDescriptionWidth);
    }
    std::string path;
};

TEST_F(DescriptionTest, TypedTextIsStoredOneByteACharacterAndWhatCannotBeHeldIsRefused) {
    struct Case {
        const char* what;
        std::string typed;   // UTF-8, as the box holds it
        std::string stored;  // the record's bytes; empty: refused
        std::string message;
    };
    const std::string tooLong = "Your description cannot be longer than 250 characters.";
    const Case cases[] = {
        {"ASCII", "Art by Ann, music by Bo.\nSecond line", "Art by Ann, music by Bo.\r\nSecond line", ""},
        {"accent", "café", "caf\xE9", ""},
        {"quote and euro", "It’s 5 €", "It\x92s 5 \x80", ""},
        {"250 accents", repeat("é", 250), std::string(250, '\xE9'), ""},
        {"251 accents", repeat("é", 251), "", tooLong},
        {"outside the code page", "Snow ☃ falls", "",
         "The character \"☃\" (U+2603) cannot be stored in a theme.\n"
         "Theme texts hold only the characters of Windows-1252 (Western European)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        theme().setDescription("before");
        backend.clearRecords();
        backend.scriptDialog([&](DialogDriver& d) {
            d.type(401, c.typed);
            d.click(1);
            EXPECT_EQ(d.ended(), c.message.empty());
            if (d.ended()) return;
            // Refused: the dialog stays open with the text as typed.
            EXPECT_EQ(d.dialog().focusedId(), 401);
            EXPECT_EQ(d.dialog().text(401), c.typed);
            d.click(2);
        });
        window->clickMenu(kCmdDescription);
        if (c.message.empty()) {
            EXPECT_TRUE(backend.messageBoxes().empty());
            EXPECT_EQ(theme().getDescription(), c.stored);
            saveTheme();
            EXPECT_EQ(savedDescription(), c.stored);
        } else {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{c.message});
            EXPECT_EQ(backend.messageBoxes()[0].request.caption, "Error");
            EXPECT_EQ(theme().getDescription(), "before");
        }
    }
}

// A theme written elsewhere holds bytes such as 92 (’) and 80 (€): they show
// as their characters and come back unchanged after OK with nothing typed.
TEST_F(DescriptionTest, BytesFromAFileComeBackUnchangedThroughOk) {
    const std::string bytes = "It\x92s 5\x80, caf\xE9\r\nnbsp\xA0 unused\x81\x9D";
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::setFieldText(record.themeFile, "Texts.the");
    theme::setFieldText(record.description, bytes);
    ASSERT_TRUE(theme::writeThemeFile(path, record));
    backend.chooseFile(path);
    window->clickMenu(kCmdOpen);
    ASSERT_EQ(theme().getDescription(), bytes);

    backend.scriptDialog([](DialogDriver& d) {
        EXPECT_EQ(d.dialog().text(401), "It’s 5€, café\r\nnbsp\u00A0 unused\u0081\u009D");
        d.click(1);
    });
    window->clickMenu(kCmdDescription);
    EXPECT_EQ(theme().getDescription(), bytes);
    saveTheme();
    EXPECT_EQ(savedDescription(), bytes);
}

// A theme's name becomes its folder and its file "N.the", which must fit the
// record's 80-byte field: 76 letters fill it exactly, without a zero.
TEST_F(EditorTest, ThemeNamesRoundTripUpToTheLengthTheirFileFieldHolds) {
    const std::string tooLong = "Theme name is too long (Maximum 76 characters).";
    for (int length : {75, 76, 77, 80, 81}) {
        SCOPED_TRACE(length);
        const std::string name = "T" + std::string(static_cast<std::size_t>(length - 1), 'h');
        const std::string file = startupFolder + "/themes/" + name + "/" + name + ".the";
        const bool accepted = length <= 76;
        backend.clearRecords();
        backend.scriptDialog([&](DialogDriver& d) {
            d.type(201, name);
            d.click(1);
            EXPECT_EQ(d.ended(), accepted);
            if (!d.ended()) {
                EXPECT_EQ(d.dialog().focusedId(), 201);
                d.click(2);
            }
        });
        window->clickMenu(kCmdNew);
        if (!accepted) {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{tooLong});
            EXPECT_FALSE(fs::exists(startupFolder + "/themes/" + name));
            continue;
        }
        saveTheme();
        EXPECT_TRUE(theme().themeSaved);
        const std::vector<std::uint8_t> bytes = readBytes(file);
        ASSERT_EQ(bytes.size(), theme::kThemeFileSize);
        EXPECT_EQ(savedField(file, 0, theme::kNameFieldWidth), name + ".the");

        // Opened again, it is the same theme, and saves as one again.
        backend.chooseFile(file);
        window->clickMenu(kCmdOpen);
        EXPECT_EQ(theme().getThemeFileName(), name + ".the");
        EXPECT_EQ(theme().themeFolder, startupFolder + "/themes/" + name + "/");
        touch(backend, *window);
        saveTheme();
        EXPECT_TRUE(theme().themeSaved);
        EXPECT_EQ(readBytes(file), bytes);
        EXPECT_EQ(messageTexts(),
                  (std::vector<std::string>{
                      "Theme \"" + name + ".the\" will be saved in directory \"" + startupFolder + "/themes/" + name +
                          "/\".\n\nMake sure to copy all your theme files into "
                          "this directory before loading them. If you don't, your theme will not work.",
                      "Are you sure you want to save?", "Are you sure you want to save?"}));
    }
}

// The name box takes record text too: a character the code page cannot hold
// is named, one it can hold meets the name check.
TEST_F(EditorTest, NewThemeNamesCharactersTheCodePageCannotHold) {
    backend.scriptDialog([](DialogDriver& d) {
        d.type(201, "Łódź");
        d.click(1);
        EXPECT_FALSE(d.ended());
        EXPECT_EQ(d.dialog().focusedId(), 201);
        d.type(201, "Café");
        d.click(1);
        EXPECT_FALSE(d.ended());
        d.click(2);
    });
    window->clickMenu(kCmdNew);
    EXPECT_EQ(messageTexts(),
              (std::vector<std::string>{"The character \"Ł\" (U+0141) cannot be stored in a theme.\n"
                                        "Theme texts hold only the characters of Windows-1252 (Western European).",
                                        "Invalid characters in Theme name.\nValid characters include: Letters, "
                                        "numbers, spaces, underscores, and hyphens."}));
    EXPECT_FALSE(theme().isLoaded());
}

// Media names of up to 80 characters fill their field; each replaces the
// name saved before it.
TEST_F(EditorTest, MediaNamesUpToEightyCharactersRoundTrip) {
    createTheme("Media");
    const std::string folderPath = startupFolder + "/themes/Media/";
    struct Case {
        int length;
        bool accepted;
    };
    const Case cases[] = {{79, true}, {80, true}, {81, false}};
    std::string stored;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string name = std::string(static_cast<std::size_t>(c.length - 4), 'm') + ".mod";
        writeBytes(folderPath + name, {1});
        backend.clearRecords();
        backend.chooseFile(folderPath + name);
        window->clickMenu(kCmdMusic);
        if (c.accepted) {
            EXPECT_TRUE(backend.messageBoxes().empty());
            stored = name;
        } else {
            EXPECT_EQ(messageTexts(), std::vector<std::string>{"File name too long (Maximum 80 characters)."});
        }
        saveTheme();
        EXPECT_TRUE(theme().themeSaved);
        EXPECT_EQ(savedField(folderPath + "Media.the", 320, 80), stored);

        backend.chooseFile(folderPath + "Media.the");
        window->clickMenu(kCmdOpen);
        EXPECT_EQ(theme().names.music, stored);
    }
}

// A name the record must hold but cannot: Save reports it, writes nothing and
// leaves the theme unsaved.
TEST_F(EditorTest, SaveRefusesARecordThatWouldLoseAName) {
    createTheme("Lost");
    saveTheme();
    const std::string file = startupFolder + "/themes/Lost/Lost.the";
    const std::vector<std::uint8_t> before = readBytes(file);
    const std::string longName = std::string(81, 'w') + ".wav";
    writeBytes(startupFolder + "/themes/Lost/" + longName, {1});
    theme().names.gameOverSound = longName;  // as a foreign theme file's lookup could leave it
    touch(backend, *window);
    backend.clearRecords();

    saveTheme();
    EXPECT_FALSE(theme().themeSaved);
    EXPECT_EQ(messageTexts(), (std::vector<std::string>{"Are you sure you want to save?",
                                                        "Cannot store the name " + longName +
                                                            " in the theme file (Maximum 80 characters)."}));
    EXPECT_EQ(readBytes(file), before);
    EXPECT_EQ(theme::fieldText(theme().record().gameOverSound), "");
}

}  // namespace
}  // namespace vnk::mendrit::testing
