/*
 * Tests the case-insensitive path functions against a game folder holding Themes/a/A.THE. Any
 * spelling of an existing path resolves to its spelling on disk, and an exact spelling wins when
 * two entries differ only in case. Creating takes the disk spelling of existing parents, and
 * deleting removes files alone. A missing component gives std::nullopt or false, and the
 * short-name, listing and path-text helpers give the results shown.
 */
#include "base/files.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vnk::base {
namespace {

using vnk::testing::TempFolder;

// The game folder as a user may have spelled it: the launcher looks for
// "themes/a/a.the" and must find it.
class GameFolderFiles : public ::testing::Test {
protected:
    void SetUp() override { folder.write("Themes/a/A.THE", "theme"); }
    TempFolder folder;
};

TEST_F(GameFolderFiles, EverySpellingReachesTheFileAsSpelledOnDisk) {
    // Mixed case and a doubled slash. The result is the disk spelling with the doubled slash gone.
    for (const char* asked : {"themes/a/a.the", "THEMES/A/a.The", "themes//a/A.the", "Themes/a/A.THE"}) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(resolveExisting(asked), "Themes/a/A.THE");
        EXPECT_TRUE(fileExists(asked));
        EXPECT_FALSE(folderExists(asked));
        EXPECT_EQ(findFirstFile(asked), "A.THE");
    }
    // An absolute path keeps its prefix, and a leading ./ is kept as asked.
    EXPECT_EQ(resolveExisting(folder.path() + "/THEMES/a/a.the"), folder.path() + "/Themes/a/A.THE");
    EXPECT_EQ(resolveExisting("./themes//a/A.the"), "./Themes/a/A.THE");
    EXPECT_TRUE(folderExists("themes/A"));
    EXPECT_FALSE(fileExists("themes/a"));
}

TEST_F(GameFolderFiles, MissingComponentsResolveToNothing) {
    // "a.the/x" treats a file as a folder, and the empty path resolves to nothing.
    for (const char* asked : {"themes/b/b.the", "theme/a/a.the", "themes/a/a.th", "themes/a/a.the/x", ""}) {
        SCOPED_TRACE(asked);
        EXPECT_EQ(resolveExisting(asked), std::nullopt);
        EXPECT_FALSE(fileExists(asked));
        EXPECT_EQ(findFirstFile(asked), std::nullopt);
    }
}

TEST_F(GameFolderFiles, TheExactSpellingWinsOverAnotherCase) {
    // Themes and themes now both exist, and each exact spelling resolves to itself rather than to
    // the other.
    folder.write("themes/a/a.the", "lower");
    EXPECT_EQ(resolveExisting("themes/a/a.the"), "themes/a/a.the");
    EXPECT_EQ(resolveExisting("Themes/a/A.THE"), "Themes/a/A.THE");
}

TEST_F(GameFolderFiles, CurrentDirectoryFollowsAnySpelling) {
    ASSERT_TRUE(setCurrentDirectory("THEMES/A"));
    // currentDirectory gives the absolute path in its disk spelling.
    EXPECT_EQ(currentDirectory(), folder.path() + "/Themes/a");
    EXPECT_EQ(resolveExisting("a.the"), "A.THE");
    EXPECT_FALSE(setCurrentDirectory("missing"));
    // A failed change leaves the directory as it was.
    EXPECT_EQ(currentDirectory(), folder.path() + "/Themes/a");
}

TEST_F(GameFolderFiles, CreatingTakesTheSpellingOfWhatExists) {
    // Existing components take their disk spelling ("A" becomes "a"). A new last component keeps
    // the spelling asked, and a missing parent gives nothing.
    EXPECT_EQ(resolveForCreate("themes/new"), "Themes/new");
    EXPECT_EQ(resolveForCreate("THEMES/A"), "Themes/a");
    EXPECT_EQ(resolveForCreate("missing/new"), std::nullopt);

    EXPECT_TRUE(createFolder("themes/b"));
    EXPECT_TRUE(folderExists("Themes/b"));
    EXPECT_FALSE(createFolder("THEMES/B")) << "it exists already";
    EXPECT_FALSE(createFolder("missing/b")) << "its parent does not exist";
}

TEST_F(GameFolderFiles, DeleteFileRemovesOnlyFiles) {
    EXPECT_FALSE(deleteFile("themes/a")) << "a folder";
    EXPECT_FALSE(deleteFile("themes/a/missing.the"));
    EXPECT_TRUE(deleteFile("THEMES/A/a.the"));
    EXPECT_FALSE(fileExists("themes/a/a.the"));
    EXPECT_TRUE(folderExists("themes/a"));
}

TEST_F(GameFolderFiles, ShortNameFailsForAMissingFileAndForANameThatDoesNotFit) {
    struct Case {
        const char* path;
        std::size_t room;
        std::optional<std::string> expected;
    };
    // "A.THE" needs 6 bytes with its terminating zero.
    const Case cases[] = {
        {"themes/a/a.the", 80, "A.THE"},      {"themes/a/a.the", 6, "A.THE"},       {"themes/a/a.the", 5, std::nullopt},
        {"themes/a/b.the", 80, std::nullopt}, {"themes/b/a.the", 80, std::nullopt},
    };
    // Room 6 holds "A.THE" and its terminator, and room 5 does not. A missing file or folder gives
    // nullopt whatever the room.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " room " + std::to_string(c.room));
        EXPECT_EQ(shortName(c.path, c.room), c.expected);
    }
    EXPECT_EQ(shortPath("themes/a/a.the", 512), "Themes/a/A.THE");
    // "Themes/a/A.THE" is 14 characters and needs 15 with its terminator, so room 14 fails.
    EXPECT_EQ(shortPath("themes/a/a.the", 14), std::nullopt);
    EXPECT_EQ(shortPath("themes/a/b.the", 512), std::nullopt);
}

TEST_F(GameFolderFiles, ListingGivesEveryEntryWithItsKind) {
    folder.write("Themes/readme.txt");
    folder.makeFolder("Themes/b");
    std::optional<std::vector<FolderEntry>> entries = listFolder("themes");
    ASSERT_TRUE(entries);
    std::vector<std::pair<std::string, bool>> seen;
    for (const FolderEntry& e : *entries) seen.emplace_back(e.name, e.isFolder);
    std::sort(seen.begin(), seen.end());
    // "." and ".." are listed, as folders.
    const std::vector<std::pair<std::string, bool>> expected = {
        {".", true}, {"..", true}, {"a", true}, {"b", true}, {"readme.txt", false}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(listFolder("missing"), std::nullopt);
    // Listing a file, not a folder, gives nothing.
    EXPECT_EQ(listFolder("themes/readme.txt"), std::nullopt);
}

TEST(PathText, JoinBaseAndParent) {
    EXPECT_EQ(joinPath("a/b", "c"), "a/b/c");
    EXPECT_EQ(joinPath("a/b/", "c"), "a/b/c");
    EXPECT_EQ(joinPath("", "c"), "c");
    EXPECT_EQ(baseName("themes/a/a.the"), "a.the");
    EXPECT_EQ(baseName("a.the"), "a.the");
    EXPECT_EQ(parentFolder("themes/a/a.the"), "themes/a");
    // A bare name's parent is "." and a name at the root has "/" as its parent.
    EXPECT_EQ(parentFolder("a.the"), ".");
    EXPECT_EQ(parentFolder("/a.the"), "/");
}

}  // namespace
}  // namespace vnk::base
