/*
 * Tests readFileBytes and replaceFile. Each test works in its own TempFolder through relative
 * names. readFileBytes gives back a status, the bytes up to a limit, and whether more remained. It
 * is tried on case-blind names, links, strange files and a huge sparse file. replaceFile is
 * checked for permissions, the umask, the spelling of an existing name and links. failWritesAt
 * makes the next writes fail at a chosen WriteStep, and entries() then shows that no temporary
 * file was left behind.
 */
#include "platform/file_io.h"

#include "tests/support/file_bytes.h"
#include "tests/support/strange_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace vnk::platform {
namespace {

namespace fs = std::filesystem;
using vnk::testing::StrangeFile;
using vnk::testing::TempFolder;

std::string text(const std::string& path) {
    const auto bytes = vnk::testing::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Keeps the permission bits with setuid, setgid and sticky (07777) and drops the file type.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Only the named files: no temporary file may be left behind.
std::vector<std::string> entries(const std::string& folder = ".") {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Sorted, so the comparison does not depend on the order the folder is listed in.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReadFileBytes, TakesUpToTheLimitAndSaysWhetherThereWasMore) {
    TempFolder folder;
    struct Case {
        std::string content;
        std::size_t limit;
        std::string bytes;
        bool longer;
    };
    // longer means bytes remain past the limit: "abcde" at limit 5 is false, but "abc" at limit 0
    // is true, and an empty file is never longer.
    const Case cases[] = {
        {"", 0, "", false},       {"", 5, "", false},         {"abc", 5, "abc", false},
        {"abcde", 5, "abcde", false}, {"abcdef", 5, "abcde", true}, {"abc", 0, "", true},
        {std::string(200000, 'x'), 150000, std::string(150000, 'x'), true},
    };
    for (const Case& c : cases) {
        folder.write("f.bin", c.content);
        const FileContents got = readFileBytes("f.bin", c.limit);
        EXPECT_TRUE(got.ok());
        EXPECT_EQ(got.bytes, c.bytes) << c.content.size() << " bytes, limit " << c.limit;
        EXPECT_EQ(got.longer, c.longer) << c.content.size() << " bytes, limit " << c.limit;
    }
}

TEST(ReadFileBytes, ResolvesNamesWithoutRegardToCaseAndFollowsLinksToFiles) {
    TempFolder folder;
    folder.write("Graphics/Font.RAW", "font");
    EXPECT_EQ(readFileBytes("graphics/font.raw", 10).bytes, "font");
    // The link's target is relative, resolved from the folder the link is in.
    ASSERT_EQ(::symlink("Graphics/Font.RAW", "link.raw"), 0);
    EXPECT_EQ(readFileBytes("link.raw", 10).bytes, "font");
}

TEST(ReadFileBytes, RefusesAtOnceWhatIsNotAPlainFile) {
    TempFolder folder;
    const struct {
        StrangeFile kind;
        ReadStatus status;
    } cases[] = {
        {StrangeFile::NamedPipe, ReadStatus::NotAFile},   {StrangeFile::Folder, ReadStatus::NotAFile},
        {StrangeFile::LinkToDevice, ReadStatus::NotAFile}, {StrangeFile::LinkToPipe, ReadStatus::NotAFile},
        {StrangeFile::LoopingLink, ReadStatus::CannotOpen}, {StrangeFile::DanglingLink, ReadStatus::Missing},
    };
    // A named pipe with no writer would block a plain open for reading, so the status has to come
    // without waiting on it.
    for (const auto& c : cases) {
        vnk::testing::makeStrangeFile("thing", c.kind);
        const vnk::testing::Deadline deadline;
        const FileContents got = readFileBytes("thing", 100);
        EXPECT_EQ(got.status, c.status) << strangeFileName(c.kind);
        EXPECT_TRUE(got.bytes.empty()) << strangeFileName(c.kind);
    }
    EXPECT_EQ(readFileBytes("missing", 100).status, ReadStatus::Missing);
}

TEST(ReadFileBytes, AHugeFileIsReadOnlyUpToTheLimit) {
    TempFolder folder;
    {
        // The braces close the stream before the file is resized.
        std::ofstream("huge.bin") << "x";
    }
    // Sparse: 64 GiB on the books, nothing on the disk.
    fs::resize_file("huge.bin", std::uintmax_t{64} << 30);
    const vnk::testing::Deadline deadline;
    const FileContents got = readFileBytes("huge.bin", 1066);
    EXPECT_TRUE(got.ok());
    EXPECT_EQ(got.bytes.size(), 1066u);
    EXPECT_TRUE(got.longer);
}

TEST(ReplaceFile, WritesANewFileWithTheUsualPermissions) {
    TempFolder folder;
    // With umask 027 a new file gets 0666 & ~027 = 0640.
    const mode_t previous = ::umask(027);
    const bool ok = replaceFile("new.bin", "hello");
    // umask hands back the mask in force, which shows replaceFile put back the 027 it found.
    const mode_t during = ::umask(previous);
    ASSERT_TRUE(ok);
    EXPECT_EQ(during, 027) << "writing leaves the process's umask alone";
    EXPECT_EQ(text("new.bin"), "hello");
    EXPECT_EQ(modeOf("new.bin"), 0640);
    EXPECT_EQ(entries(), std::vector<std::string>{"new.bin"});
}

TEST(ReplaceFile, ReplacesAFileKeepingItsPermissionsAndSpelling) {
    TempFolder folder;
    folder.write("Old.CFG", "a much longer old content");
    ASSERT_EQ(::chmod("Old.CFG", 0600), 0);
    // The lower-case name finds Old.CFG. The old 0600 is kept rather than the umask default, and
    // no second file appears.
    ASSERT_TRUE(replaceFile("old.cfg", "new"));
    EXPECT_EQ(text("Old.CFG"), "new");
    EXPECT_EQ(modeOf("Old.CFG"), 0600);
    EXPECT_EQ(entries(), std::vector<std::string>{"Old.CFG"});
}

TEST(ReplaceFile, WritesThroughALinkToTheFileItNames) {
    TempFolder folder;
    folder.write("real/settings.cfg", "old");
    ASSERT_EQ(::symlink("real/settings.cfg", "link.cfg"), 0);
    ASSERT_TRUE(replaceFile("link.cfg", "new"));
    EXPECT_TRUE(fs::is_symlink("link.cfg"));
    EXPECT_EQ(text("real/settings.cfg"), "new");
}

TEST(ReplaceFile, LeavesAnythingButAPlainFileInTheWayAlone) {
    TempFolder folder;
    for (StrangeFile kind : vnk::testing::everyStrangeFile()) {
        vnk::testing::makeStrangeFile("thing", kind);
        // symlink_status does not follow links, so this is the type of "thing" itself.
        const auto type = fs::symlink_status("thing").type();
        const vnk::testing::Deadline deadline;
        EXPECT_FALSE(replaceFile("thing", "bytes")) << strangeFileName(kind);
        EXPECT_EQ(fs::symlink_status("thing").type(), type) << strangeFileName(kind);
    }
    // A missing parent folder is a failure, not something to create.
    EXPECT_FALSE(replaceFile("no/such/folder/file", "bytes"));
}

class ReplaceFileFault : public ::testing::TestWithParam<WriteStep> {
protected:
    // Runs even when a check failed, so a fault never carries over into later tests.
    void TearDown() override { failWritesAt(WriteStep::None); }
};

TEST_P(ReplaceFileFault, LeavesTheOldFileByteForByteAndNoTemporaryFile) {
    TempFolder folder;
    // Line endings and control bytes make any change to the old file show up in the byte
    // comparison.
    const std::string old = "old content\r\n" + std::string(5000, '\x01');
    folder.write("data.bin", old);
    failWritesAt(GetParam());
    EXPECT_FALSE(replaceFile("data.bin", std::string(100000, 'n')));
    EXPECT_EQ(text("data.bin"), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});

    // A missing file stays missing.
    EXPECT_FALSE(replaceFile("fresh.bin", "new"));
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});

    failWritesAt(WriteStep::None);
    EXPECT_TRUE(replaceFile("data.bin", "new"));
    EXPECT_EQ(text("data.bin"), "new");
}

std::string stepName(const ::testing::TestParamInfo<WriteStep>& info) {
    static const char* const kNames[] = {"None", "Open", "Write", "Flush", "Close", "Rename"};
    // Indexed by the enum's integer value, so the table must follow WriteStep's order, with None
    // at 0.
    return kNames[static_cast<int>(info.param)];
}

// None injects no fault, so it is left out of the steps.
INSTANTIATE_TEST_SUITE_P(EveryStep, ReplaceFileFault,
                         ::testing::Values(WriteStep::Open, WriteStep::Write, WriteStep::Flush, WriteStep::Close,
                                           WriteStep::Rename),
                         stepName);

}  // namespace
}  // namespace vnk::platform
