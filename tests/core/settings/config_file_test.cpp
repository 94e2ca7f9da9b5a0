/*
 * Pins down ConfigFile, a key-value store kept in a text file of "key value" lines, along with the
 * trim and formatText helpers. read fills the store from the file and writes nothing unless
 * writeBack is set. With writeBack set on a missing file, read creates the file from the keys
 * already set. write emits only keys given through set, or changed through the reference get
 * returns, in the order first set. Each test gets a fresh TempFolder as current folder and a
 * HeadlessBackend that records message boxes, so a test can show that none appeared.
 */
#include "core/settings/config_file.h"

#include "platform/headless/headless_backend.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace vnk::settings::testing {
namespace {

// A fresh current folder, and the headless desktop that records any box (the store shows none).
class ConfigFileTest : public ::testing::Test {
protected:
    // The file is read in binary, so carriage returns survive and the content can be compared byte
    // for byte.
    std::string fileText(const std::string& relative) const {
        std::ifstream in(std::filesystem::path(folder.path()) / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    vnk::testing::TempFolder folder;
    headless::HeadlessBackend backend;
    ConfigFile config;
};

struct ReadCase {
    const char* name;
    std::string content;
    std::map<std::string, std::string> expected;  // key -> value after reading over audio = "old"
};

TEST_F(ConfigFileTest, ReadsLinesAsKeyAndTrimmedRest) {
    const ReadCase cases[] = {
        {"blanks around", "  win_width    800   \n", {{"win_width", "800"}}},
        {"tabs around", "\twin_width\t800\t\n", {{"win_width", "800"}}},
        {"inner blanks kept", "win_width 800 600\n", {{"win_width", "800 600"}}},
        {"key alone ignored", "audio\n", {{"audio", "old"}}},
        {"key and blanks ignored", "audio  \t \n", {{"audio", "old"}}},
        {"last value wins", "fullscreen false\nwin_width 1\nfullscreen true\n", {{"fullscreen", "true"}}},
        {"no comment syntax", "; comment 1\n", {{";", "comment 1"}}},
        {"last line without break", "audio false", {{"audio", "false"}}},
        {"carriage returns", "audio false\r\nfullscreen true\r\n", {{"audio", "false"}, {"fullscreen", "true"}}},
        {"empty and white lines", "\n   \n\t\naudio on\n", {{"audio", "on"}}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh store per case keeps values from carrying over. Setting audio to "old" first
        // shows which lines are ignored, since those leave it unchanged.
        ConfigFile store;
        store.set("audio", "old");
        folder.write("VNK.cfg", c.content);
        EXPECT_TRUE(store.read("VNK.cfg", false));
        for (const auto& [key, value] : c.expected) EXPECT_EQ(store.get(key), value) << key;
        // Reading is done with writeBack false, so the file must still hold exactly what the case
        // wrote, carriage returns included.
        EXPECT_EQ(fileText("VNK.cfg"), c.content) << "reading alone never writes";
    }
}

TEST_F(ConfigFileTest, AnOverlongLineEndsTheReading) {
    // With the "a " prefix, the first value makes a 1023-character line and the second a
    // 1024-character line, the first length at which reading stops.
    const std::string ok1023(1023 - 2, 'v');
    const std::string long1024(1024 - 2, 'v');
    struct Case {
        const char* name;
        std::string content;
        std::map<std::string, std::string> expected;
    } cases[] = {
        {"2000 characters on line two", "a 1\n" + std::string(2000, 'x') + "\nb 2\n", {{"a", "1"}, {"b", "No Value"}}},
        {"1023 characters read whole", "a " + ok1023 + "\nb 2\n", {{"a", ok1023}, {"b", "2"}}},
        {"1024 characters stop", "b 2\na " + long1024 + "\nc 3\n", {{"b", "2"}, {"a", "No Value"}, {"c", "No Value"}}},
    };
    // Lines before an overlong line are kept, and the overlong line and every line after it are
    // dropped. For example "b 2" ahead of the 1024-character line survives, while "c 3" after it
    // does not.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFile store;
        folder.write("VNK.cfg", c.content);
        store.read("VNK.cfg", false);
        // "No Value" is what get returns for a key the store never received.
        for (const auto& [key, value] : c.expected) EXPECT_EQ(store.get(key), value) << key;
    }
}

TEST_F(ConfigFileTest, MissingFileIsEmptyAndWriteBackCreatesIt) {
    config.set("fullscreen", "true");
    config.set("audio", "true");
    // A missing file still makes read succeed, and with writeBack true the keys set so far are
    // written, in the order they were set.
    EXPECT_TRUE(config.read("VNK.cfg", true));
    EXPECT_EQ(fileText("VNK.cfg"), "fullscreen true\naudio true\n");
    // Without writeBack a missing file stays missing.
    EXPECT_TRUE(config.read("other.cfg", false));
    // The relative path resolves in the temp folder, which the fixture makes current.
    EXPECT_FALSE(std::filesystem::exists("other.cfg"));
}

TEST_F(ConfigFileTest, WritesOnlySetKeysInTheOrderFirstSet) {
    folder.write("VNK.cfg", "fromfile 9\n");
    config.read("VNK.cfg", false);
    config.set("a", "1");
    config.set("b", "2");
    config.set("a", "3");
    // Asking for an unknown key returns "No Value". Since "never" is not in the written file, the
    // lookup does not add the key.
    EXPECT_EQ(config.get("never"), "No Value");
    EXPECT_EQ(config.get("fromfile"), "9");
    // get returns a writable reference, and a change made through it is written like a set.
    config.get("b") = "changed in place";
    config.write("VNK.cfg");
    // "fromfile" was only read, never set, so write leaves it out.
    EXPECT_EQ(fileText("VNK.cfg"), "a 3\nb changed in place\n");
}

TEST_F(ConfigFileTest, AFileThatCannotBeWrittenIsQuietlyLeftUnwritten) {
    const struct {
        const char* name;
        std::string fileName;
    } cases[] = {
        {"a folder in the way", "VNK.cfg"},
        {"no such folder", "missing/VNK.cfg"},
    };
    // A folder named VNK.cfg makes the file impossible to open for writing in the first case.
    folder.makeFolder("VNK.cfg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ConfigFile store;
        store.set("audio", "true");
        // read still reports success when the file cannot be created or opened.
        EXPECT_TRUE(store.read(c.fileName, true));
        store.write(c.fileName);
        EXPECT_EQ(store.get("audio"), "true");
    }
    // Both failures must leave the disk unchanged: nothing inside the VNK.cfg folder, no "missing"
    // folder made, and no message box shown.
    EXPECT_TRUE(std::filesystem::is_empty("VNK.cfg"));
    EXPECT_FALSE(std::filesystem::exists("missing"));
    EXPECT_TRUE(backend.messageBoxes().empty());
}

TEST(ConfigText, TrimRemovesTheGivenCharactersAtBothEnds) {
    const struct {
        std::string in, chars, out;
    } cases[] = {
        {"  a b \t", " \t", "a b"}, {"", " \t", ""}, {" \t \t", " \t", ""}, {"xxaxx", "x", "a"}, {"a", " ", "a"},
    };
    for (const auto& c : cases) {
        std::string text = c.in;
        trim(text, c.chars);
        EXPECT_EQ(text, c.out) << '"' << c.in << '"';
    }
}

TEST(ConfigText, FormatTextIsBoundedByItsBuffer) {
    std::string text = "old";
    formatText(text, "%d", -640);
    EXPECT_EQ(text, "-640");
    const std::string huge(10000, 'y');
    formatText(text, "%s", huge.c_str());
    // The output stops at kFormatBufferSize - 1 characters, one less than the buffer, however long
    // the formatted text would be.
    EXPECT_EQ(text, std::string(kFormatBufferSize - 1, 'y'));
}

}  // namespace
}  // namespace vnk::settings::testing
