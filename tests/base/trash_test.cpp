/*
 * Tests moveToTrash against a trash laid out as files and info folders with .trashinfo texts.
 * HomeTrash makes a temporary folder whose name has a space, with a TrashFolder under its "data
 * home". Entries must move whole with an info text whose Path is percent-encoded and absolute and
 * whose deletion date has the shape kInfoShape expects. Name clashes take the next free number,
 * and a failure moves nothing and leaves no info. An empty or relative XDG_DATA_HOME falls back to
 * HOME/.local/share, and an entry on another file system goes to that file system's top-level
 * trash with a path relative to its top.
 */
#include "base/trash.h"

#include "tests/support/temp_folder.h"
#include "tests/support/trash_folder.h"

#include <gtest/gtest.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

namespace vnk::base {
namespace {

namespace fs = std::filesystem;
using vnk::testing::TempFolder;
using vnk::testing::TrashFolder;

// The whole info text: its header, the Path line captured, and a DeletionDate as
// YYYY-MM-DDThh:mm:ss, each line ending in a newline.
const std::regex kInfoShape("\\[Trash Info\\]\nPath=([^\n]*)\nDeletionDate=\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\n");

// The Path line of a .trashinfo text, or "" when the text is not of the right shape.
std::string infoPath(const std::optional<std::string>& text) {
    std::smatch match;
    // A missing text and a wrong shape both give "", which callers compare against.
    if (!text || !std::regex_match(*text, match, kInfoShape)) return "";
    return match[1];
}

class HomeTrash : public ::testing::Test {
protected:
    TempFolder folder{"vnk trash"};
    TrashFolder trash{folder.path() + "/data home"};
};

TEST_F(HomeTrash, EveryKindOfEntryGoesWholeWithItsOriginalPath) {
    struct Case {
        const char* name;
        const char* encoded;  // the name as the info file spells it
    };
    const Case cases[] = {
        {"plain.raw", "plain.raw"},
        {"Über Theme", "%C3%9Cber%20Theme"},
        {"100%#?;a+b", "100%25%23%3F%3Ba%2Bb"},
    };
    // The part of the folder's path after its first "trash" is kept as is: a path ending "vnk
    // trash-ab12" gives "/vnk%20trash-ab12".
    const std::string encodedRoot = "/vnk%20trash" + folder.path().substr(folder.path().find("trash") + 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.write(std::string(c.name) + "/inner/deep.raw", "pixels");
        folder.write(std::string(c.name) + "/top.txt", "text");
        std::string trashed;
        // The name given in the trash comes back through the second argument.
        ASSERT_TRUE(moveToTrash(c.name, &trashed).ok());
        EXPECT_EQ(trashed, c.name);
        EXPECT_FALSE(fs::exists(c.name));
        EXPECT_EQ(TrashFolder::readText(trash.file(trashed) + "/inner/deep.raw"), "pixels");
        EXPECT_EQ(TrashFolder::readText(trash.file(trashed) + "/top.txt"), "text");
        const std::string path = infoPath(trash.info(trashed));
        EXPECT_THAT(path, ::testing::StartsWith(fs::temp_directory_path().string()));
        // The tail must be percent-encoded, the space in the folder's name as %20 and each name as
        // listed.
        EXPECT_THAT(path, ::testing::EndsWith(encodedRoot + "/" + c.encoded));
    }
    // A file, and a link as the link (what it names stays).
    folder.write("target.raw", "kept");
    fs::create_symlink("target.raw", "link.raw");
    std::string trashed;
    // An absolute path works as well as a relative one.
    ASSERT_TRUE(moveToTrash(folder.path() + "/link.raw", &trashed).ok());
    EXPECT_TRUE(fs::is_symlink(trash.file(trashed)));
    EXPECT_EQ(TrashFolder::readText("target.raw"), "kept");
    folder.write("old/a.raw", "old");
    // A trailing slash still names the folder "old", which is trashed under that name.
    ASSERT_TRUE(moveToTrash("old/", &trashed).ok());
    EXPECT_EQ(TrashFolder::readText(trash.file("old/a.raw")), "old");
}

TEST_F(HomeTrash, ClashesTakeTheNextFreeNumberAndNothingIsOverwritten) {
    // An info file without its entry and an entry without its info file both hold their name.
    folder.write("data home/Trash/info/b.trashinfo", "someone else's");
    folder.write("data home/Trash/files/c", "someone else's");
    // Three rounds of "a" fill "a", "a.2" and "a.3", and the last holds round 3.
    for (int round = 1; round <= 3; ++round) {
        folder.write("a", "round " + std::to_string(round));
        ASSERT_TRUE(moveToTrash("a").ok());
    }
    folder.write("b");
    folder.write("c");
    std::string b, c;
    ASSERT_TRUE(moveToTrash("b", &b).ok());
    ASSERT_TRUE(moveToTrash("c", &c).ok());
    // "b" and "c" are held by the stray info file and the stray entry, so both take ".2".
    EXPECT_EQ(b, "b.2");
    EXPECT_EQ(c, "c.2");
    EXPECT_EQ(trash.names(), (std::vector<std::string>{"a", "a.2", "a.3", "b.2", "c", "c.2"}));
    EXPECT_EQ(TrashFolder::readText(trash.file("a.3")), "round 3");
    // The strays themselves are left untouched.
    EXPECT_EQ(trash.info("b"), "someone else's");
    EXPECT_EQ(TrashFolder::readText(trash.file("c")), "someone else's");
    for (const char* name : {"a", "a.2", "a.3", "b.2", "c.2"}) EXPECT_NE(infoPath(trash.info(name)), "") << name;
    // The stray entry "c" still has no info file of its own.
    EXPECT_FALSE(trash.info("c"));
}

TEST_F(HomeTrash, AFailureMovesNothingAndLeavesNoInfo) {
    folder.write("theme/a.raw", "pixels");
    struct Case {
        const char* label;
        std::string path;
        std::function<void()> prepare;
    };
    // "theme/.." ends in "..", so it names no entry. A file at "info" keeps the info folder from
    // being made.
    const Case cases[] = {
        {"missing", "absent", [] {}},
        {"no entry named", "theme/..", [] {}},
        {"info is a file", "theme", [&] { folder.write("data home/Trash/info", "not a folder"); }},
        // The trash inside the folder to trash: the rename cannot be done.
        {"trash inside it", "theme", [&] { ::setenv("XDG_DATA_HOME", (folder.path() + "/theme/data").c_str(), 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        c.prepare();
        const Status status = moveToTrash(c.path);
        EXPECT_FALSE(status.ok());
        // The message names the path, then gives the reason after the colon.
        EXPECT_THAT(status.message(), ::testing::HasSubstr(c.path + " cannot be moved to the trash: "));
        EXPECT_EQ(TrashFolder::readText("theme/a.raw"), "pixels");
        EXPECT_TRUE(trash.names().empty());
        // No info text may be left in either trash location.
        for (const char* info : {"data home/Trash/info", "theme/data/Trash/info"}) {
            std::error_code absent;
            EXPECT_TRUE(!fs::is_directory(info) || fs::is_empty(info, absent)) << info;
        }
        // Each case's preparation is undone, so the next one starts from the home trash in "data
        // home".
        fs::remove_all("data home/Trash/info");
        fs::remove_all("theme/data");
        ::setenv("XDG_DATA_HOME", (folder.path() + "/data home").c_str(), 1);
    }
}

TEST_F(HomeTrash, WithoutDataHomeTheHomeFoldersShareIsUsed) {
    const std::string home = folder.path() + "/home";
    const char* oldHome = ::getenv("HOME");
    const std::string savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", home.c_str(), 1);
    // Neither an empty nor a relative XDG_DATA_HOME is used. Both fall back to HOME/.local/share.
    for (const char* dataHome : {"", "relative/data"}) {
        SCOPED_TRACE(dataHome);
        ::setenv("XDG_DATA_HOME", dataHome, 1);
        folder.write("gone.raw");
        std::string trashed;
        ASSERT_TRUE(moveToTrash("gone.raw", &trashed).ok());
        EXPECT_TRUE(fs::exists(home + "/.local/share/Trash/files/" + trashed));
        EXPECT_TRUE(fs::exists(home + "/.local/share/Trash/info/" + trashed + ".trashinfo"));
    }
    // A trash made here is the user's alone.
    struct stat st {};
    ASSERT_EQ(::stat((home + "/.local/share/Trash").c_str(), &st), 0);
    // A trash made here gets mode 0700.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ::setenv("HOME", savedHome.c_str(), 1);
}

// Another file system than the home trash's: its own trash at its top folder,
// with paths relative to that folder.
TEST_F(HomeTrash, OnAnotherFileSystemTheTopFoldersTrashIsUsed) {
    const std::string uid = std::to_string(::geteuid());
    struct Case {
        const char* label;
        std::function<void(const std::string& top)> prepare;
        std::string trashFolder;
    };
    // A sticky .Trash at the top gives a per-user folder .Trash/uid. Without the sticky bit, or
    // when .Trash is a link, .Trash-uid is used instead.
    const Case cases[] = {
        {"nothing there", [](const std::string&) {}, ".Trash-" + uid},
        {"the administrator's sticky .Trash",
         [](const std::string& top) {
             fs::create_directory(top + "/.Trash");
             ::chmod((top + "/.Trash").c_str(), 01777);
         },
         ".Trash/" + uid},
        {".Trash without the sticky bit", [](const std::string& top) { fs::create_directory(top + "/.Trash"); },
         ".Trash-" + uid},
        {".Trash a link to a sticky folder",
         [](const std::string& top) {
             fs::create_directory(top + "/sticky");
             ::chmod((top + "/sticky").c_str(), 01777);
             fs::create_directory_symlink("sticky", top + "/.Trash");
         },
         ".Trash-" + uid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string top = folder.path() + "/usb stick";
        fs::remove_all(top);
        fs::create_directory(top);
        c.prepare(top);
        folder.write("usb stick/themes/Aurora/aurora.the", "theme");
        // Makes moveToTrash treat top as the top of its own file system. It is reset to "" before
        // the assertion, so a failure does not carry it into the next case.
        treatAsOwnFileSystemForTests(top);
        std::string trashed;
        const Status status = moveToTrash("usb stick/themes/Aurora", &trashed);
        treatAsOwnFileSystemForTests("");
        ASSERT_TRUE(status.ok()) << status.message();
        const std::string place = top + "/" + c.trashFolder;
        EXPECT_EQ(TrashFolder::readText(place + "/files/Aurora/aurora.the"), "theme");
        // The info path is relative to the top, "themes/Aurora", not absolute.
        EXPECT_EQ(infoPath(TrashFolder::readText(place + "/info/Aurora.trashinfo")), "themes/Aurora");
        // The home trash gets nothing.
        EXPECT_TRUE(trash.names().empty());
    }
}

// The same on a real second file system, where the machine has one.
TEST_F(HomeTrash, ARealSecondFileSystemUsesItsOwnTrash) {
    const std::string shm = "/dev/shm";
    struct stat here {}, there {};
    // Skipped when /dev/shm is missing, is on the same device as the folder, or cannot be written.
    if (::stat(folder.path().c_str(), &here) != 0 || ::stat(shm.c_str(), &there) != 0 || here.st_dev == there.st_dev ||
        ::access(shm.c_str(), W_OK) != 0) {
        GTEST_SKIP() << "no second writable file system at " << shm;
    }
    std::string entry = shm + "/vnk-trash-XXXXXX";
    // mkdtemp replaces the XXXXXX in place and makes the folder.
    ASSERT_TRUE(::mkdtemp(entry.data()));
    std::string trashed;
    const Status status = moveToTrash(entry, &trashed);
    ASSERT_TRUE(status.ok()) << status.message();
    EXPECT_FALSE(fs::exists(entry));
    EXPECT_TRUE(trash.names().empty());
    // Whichever of the two top trashes the machine offers holds it.
    const std::string uid = std::to_string(::geteuid());
    std::string place;
    // Both top trash places are tried, and the one holding the entry is kept.
    for (const std::string& candidate : {shm + "/.Trash/" + uid, shm + "/.Trash-" + uid}) {
        if (fs::exists(candidate + "/files/" + trashed)) place = candidate;
    }
    ASSERT_NE(place, "");
    // The info path is the entry's path with "/dev/shm/" taken off.
    EXPECT_EQ(infoPath(TrashFolder::readText(place + "/info/" + trashed + ".trashinfo")), entry.substr(shm.size() + 1));
    // Cleanup errors are ignored, as another program may have moved or removed the files.
    std::error_code ignored;
    fs::remove(place + "/files/" + trashed, ignored);
    fs::remove(place + "/info/" + trashed + ".trashinfo", ignored);
    // Empty folders only: another program's trash stays.
    for (const std::string& made : {place + "/files", place + "/info", place}) ::rmdir(made.c_str());
}

}  // namespace
}  // namespace vnk::base
