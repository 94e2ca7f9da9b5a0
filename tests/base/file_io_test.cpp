/*
 * Tests the file readers and replaceFile. readFileBytes and adapters over readFileInto,
 * readFileStart and openFile are all run through kReaders on the same cases, each reduced to a
 * FileContents so that one expectation covers them all. The flags in that table mark where a
 * reader differs: readFileStart never reports that the file was longer, and an opened file stops
 * at the size it stated. replaceFile is checked for permissions, spelling, links and things in the
 * way, and through failWritesAt for leaving the old file and no temporary file when any write step
 * fails.
 */
#include "base/file_io.h"

#include "tests/support/file_bytes.h"
#include "tests/support/strange_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace vnk::base {
namespace {

namespace fs = std::filesystem;
using vnk::testing::StrangeFile;
using vnk::testing::TempFolder;

std::string text(const std::string& path) {
    const auto bytes = vnk::testing::readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// 07777 keeps the set-id, sticky and rwx bits and drops the file type, so a result compares
// directly with 0640. A failed stat fails the test and yields 0.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// Only the named files: no temporary file may be left behind.
std::vector<std::string> entries(const std::string& folder = ".") {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // Sorted so the comparison does not depend on the order the directory gives.
    std::sort(names.begin(), names.end());
    return names;
}

// Every way of reading in one shape: what readFileBytes gives.
FileContents asContents(const FileRead& read, std::string buffer) {
    // A failed read keeps no bytes. A successful one trims the buffer to the count read: limit 5
    // on "abc" keeps "abc" and drops the two '?' fillers.
    buffer.resize(read.ok() ? read.size : 0);
    return FileContents{read.status, std::move(buffer), read.longer};
}
FileContents intoBuffer(const std::string& path, std::size_t limit) {
    // Filled with '?', so a byte the reader counts but never wrote shows up in the comparison.
    std::string buffer(limit, '?');
    const FileRead read = readFileInto(path, buffer.data(), limit);
    return asContents(read, std::move(buffer));
}
FileContents fromStart(const std::string& path, std::size_t limit) {
    std::string buffer(limit, '?');
    const FileRead read = readFileStart(path, buffer.data(), limit);
    return asContents(read, std::move(buffer));
}
// Opened, then read a piece at a time from wherever the pieces fall.
FileContents inPieces(const std::string& path, std::size_t limit) {
    // Status and size come from the open. A failed open returns at once with no bytes.
    const OpenedFile file = openFile(path);
    FileContents got;
    got.status = file.status();
    if (!file.ok()) return got;
    got.fileSize = file.size();
    std::string buffer(limit, '?');
    std::size_t done = 0;
    // Each readAt takes at most 4099 bytes at the running offset and stops at the limit, at 0 for
    // the end, or at a negative result. 4099 is not a multiple of any usual block size, so the
    // pieces start at uneven offsets. A 10000-byte limit reads 4099, 4099, then 1802.
    for (long long n = 0; done < limit && (n = file.readAt(done, buffer.data() + done,
                                                           std::min<std::size_t>(4099, limit - done))) > 0;) {
        done += static_cast<std::size_t>(n);
    }
    buffer.resize(done);
    got.bytes = std::move(buffer);
    // longer comes from the size the open reported, not from reading on.
    got.longer = file.size() > limit;
    return got;
}
// tellsLonger false means the reader must report longer as false even when the file has more.
// readsPastStatedLength false skips the reader for files that state less than they hold.
const struct Reader {
    const char* name;
    FileContents (*read)(const std::string&, std::size_t);
    bool tellsLonger;
    bool readsPastStatedLength = true;
} kReaders[] = {{"readFileBytes", readFileBytes, true},
                {"readFileInto", intoBuffer, true},
                {"readFileStart", fromStart, false},
                {"openFile", inPieces, true, false}};

TEST(ReadFileBytes, TakesUpToTheLimitAndSaysWhetherThereWasMore) {
    TempFolder folder;
    struct Case {
        std::string content;
        std::size_t limit;
        std::string bytes;
        bool longer;
    };
    // Megabytes, as a photo: the reader readies its buffer before it fills it.
    std::string photo(3'000'001, '\0');
    // The pattern i*7 mod 251 has a prime period, so a misplaced or repeated chunk changes the
    // bytes.
    for (std::size_t i = 0; i < photo.size(); ++i) photo[i] = static_cast<char>(i * 7 % 251);
    // Limit 0 on an empty file is not longer, but on "abc" it is. The last two cases put the limit
    // above and below the 3,000,001-byte photo.
    const Case cases[] = {
        {"", 0, "", false},
        {"", 5, "", false},
        {"abc", 5, "abc", false},
        {"abcde", 5, "abcde", false},
        {"abcdef", 5, "abcde", true},
        {"abc", 0, "", true},
        {std::string(200000, 'x'), 150000, std::string(150000, 'x'), true},
        {photo, 4'000'000, photo, false},
        {photo, 2'500'000, photo.substr(0, 2'500'000), true},
    };
    for (const Case& c : cases) {
        folder.write("f.bin", c.content);
        for (const Reader& reader : kReaders) {
            const FileContents got = reader.read("f.bin", c.limit);
            EXPECT_TRUE(got.ok()) << reader.name;
            EXPECT_EQ(got.bytes, c.bytes) << reader.name << ": " << c.content.size() << " bytes, limit " << c.limit;
            // A reader that cannot tell must say false, so the expected value is c.longer &&
            // tellsLonger.
            EXPECT_EQ(got.longer, c.longer && reader.tellsLonger)
                << reader.name << ": " << c.content.size() << " bytes, limit " << c.limit;
        }
    }
}

// A file that says nothing of its length, or less than it holds, is read to
// its end all the same.
TEST(ReadFileBytes, ReadsToTheEndOfAFileThatGivesNoLength) {
    if (!fs::exists("/proc/self/status")) GTEST_SKIP() << "no /proc on this machine";
    for (const Reader& reader : kReaders) {
        if (!reader.readsPastStatedLength) continue;  // an opened file ends where it said it would
        // A 1 MiB limit is far above the status text's size, so longer must be false.
        const FileContents got = reader.read("/proc/self/status", 1 << 20);
        ASSERT_TRUE(got.ok()) << reader.name;
        EXPECT_GT(got.bytes.size(), 100u) << reader.name;
        EXPECT_NE(got.bytes.find("Name:"), std::string::npos) << reader.name;
        EXPECT_FALSE(got.longer) << reader.name;
    }
}

TEST(ReadFileBytes, ResolvesNamesWithoutRegardToCaseAndFollowsLinksToFiles) {
    TempFolder folder;
    folder.write("Graphics/Font.RAW", "font");
    // The link's target is relative to the link's own folder.
    ASSERT_EQ(::symlink("Graphics/Font.RAW", "link.raw"), 0);
    for (const Reader& reader : kReaders) {
        EXPECT_EQ(reader.read("graphics/font.raw", 10).bytes, "font") << reader.name;
        EXPECT_EQ(reader.read("link.raw", 10).bytes, "font") << reader.name;
        // A leading ./ and a doubled slash must resolve as well.
        EXPECT_EQ(reader.read("./Graphics//Font.RAW", 10).bytes, "font") << reader.name;
    }
}

TEST(ReadFileBytes, RefusesAtOnceWhatIsNotAPlainFile) {
    TempFolder folder;
    // A looping link cannot be opened, a dangling link reads as missing, and the other entries
    // exist but are refused as NotAFile.
    const struct {
        StrangeFile kind;
        ReadStatus status;
    } cases[] = {
        {StrangeFile::NamedPipe, ReadStatus::NotAFile},     {StrangeFile::Folder, ReadStatus::NotAFile},
        {StrangeFile::LinkToDevice, ReadStatus::NotAFile},  {StrangeFile::LinkToPipe, ReadStatus::NotAFile},
        {StrangeFile::LoopingLink, ReadStatus::CannotOpen}, {StrangeFile::DanglingLink, ReadStatus::Missing},
    };
    for (const auto& c : cases) {
        vnk::testing::makeStrangeFile("thing", c.kind);
        for (const Reader& reader : kReaders) {
            // Each read is made under a Deadline, since the refusal must come at once rather than
            // after waiting on a pipe or device.
            const vnk::testing::Deadline deadline;
            const FileContents got = reader.read("thing", 100);
            EXPECT_EQ(got.status, c.status) << reader.name << ": " << strangeFileName(c.kind);
            EXPECT_TRUE(got.bytes.empty()) << reader.name << ": " << strangeFileName(c.kind);
        }
    }
    for (const Reader& reader : kReaders) EXPECT_EQ(reader.read("missing", 100).status, ReadStatus::Missing);
}

// A pipe with a writer and bytes waiting is refused all the same, its bytes unread.
TEST(ReadFileBytes, LeavesWhatWaitsInAPipeUnread) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo("pipe.the", 0666), 0);
    const int end = ::open("pipe.the", O_RDWR | O_NONBLOCK);  // both ends: opening never waits
    ASSERT_GE(end, 0);
    // Four bytes wait in the pipe, and any reader that opened and read it would take them.
    ASSERT_EQ(::write(end, "data", 4), 4);
    for (const Reader& reader : kReaders) {
        const vnk::testing::Deadline deadline;
        EXPECT_EQ(reader.read("pipe.the", 100).status, ReadStatus::NotAFile) << reader.name;
    }
    char left[8] = {};
    // All four are still there, so no reader consumed them.
    EXPECT_EQ(::read(end, left, sizeof left), 4);
    ::close(end);
}

TEST(ReadFileBytes, AHugeFileIsReadOnlyUpToTheLimit) {
    TempFolder folder;
    { std::ofstream("huge.bin") << "x"; }
    // Sparse: 64 GiB on the books, nothing on the disk.
    fs::resize_file("huge.bin", std::uintmax_t{64} << 30);
    for (const Reader& reader : kReaders) {
        const vnk::testing::Deadline deadline;
        // The limit is tiny beside 64 GiB: each reader must stop at it rather than take the stated
        // size.
        const FileContents got = reader.read("huge.bin", 1066);
        EXPECT_TRUE(got.ok()) << reader.name;
        EXPECT_EQ(got.bytes.size(), 1066u) << reader.name;
        EXPECT_EQ(got.longer, reader.tellsLonger) << reader.name;
    }
    // The length it gives of itself, which the theme checker reports.
    EXPECT_EQ(readFileBytes("huge.bin", 1066).fileSize, std::uint64_t{64} << 30);
}

TEST(ReplaceFile, WritesANewFileWithTheUsualPermissions) {
    TempFolder folder;
    // umask 027 is set for the call and then restored. The value umask returns on restoring is the
    // one in force during the call, which shows replaceFile left it alone. 0640 is 0666 with the
    // 027 bits cleared.
    const mode_t previous = ::umask(027);
    const bool ok = replaceFile("new.bin", "hello");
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
    // Asked in another case, replaceFile must write into Old.CFG, keep its 0600, and add no
    // lower-case twin.
    ASSERT_TRUE(replaceFile("old.cfg", "new"));
    // The short new text replaces everything, and nothing of the longer old text remains.
    EXPECT_EQ(text("Old.CFG"), "new");
    EXPECT_EQ(modeOf("Old.CFG"), 0600);
    EXPECT_EQ(entries(), std::vector<std::string>{"Old.CFG"});
}

TEST(ReplaceFile, WritesThroughALinkToTheFileItNames) {
    TempFolder folder;
    folder.write("real/settings.cfg", "old");
    ASSERT_EQ(::symlink("real/settings.cfg", "link.cfg"), 0);
    ASSERT_TRUE(replaceFile("link.cfg", "new"));
    // The link stays a link, and the bytes land in the file it names.
    EXPECT_TRUE(fs::is_symlink("link.cfg"));
    EXPECT_EQ(text("real/settings.cfg"), "new");
}

TEST(ReplaceFile, LeavesAnythingButAPlainFileInTheWayAlone) {
    TempFolder folder;
    for (StrangeFile kind : vnk::testing::everyStrangeFile()) {
        vnk::testing::makeStrangeFile("thing", kind);
        const auto type = fs::symlink_status("thing").type();
        const vnk::testing::Deadline deadline;
        // Each kind must be refused and keep its type. symlink_status compares a link as a link,
        // not as what it names.
        EXPECT_FALSE(replaceFile("thing", "bytes")) << strangeFileName(kind);
        EXPECT_EQ(fs::symlink_status("thing").type(), type) << strangeFileName(kind);
    }
    // A missing parent folder is a failure.
    EXPECT_FALSE(replaceFile("no/such/folder/file", "bytes"));
}

class ReplaceFileFault : public ::testing::TestWithParam<WriteStep> {
protected:
    // Clears the injected failure, so a failing test does not carry it into the next.
    void TearDown() override { failWritesAt(WriteStep::None); }
};

TEST_P(ReplaceFileFault, LeavesTheOldFileByteForByteAndNoTemporaryFile) {
    TempFolder folder;
    const std::string old = "old content\r\n" + std::string(5000, '\x01');
    folder.write("data.bin", old);
    failWritesAt(GetParam());
    // The new text is longer than the old, so a partial write would show in the comparison.
    EXPECT_FALSE(replaceFile("data.bin", std::string(100000, 'n')));
    EXPECT_EQ(text("data.bin"), old);
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});

    // A missing file stays missing.
    EXPECT_FALSE(replaceFile("fresh.bin", "new"));
    // The failed write created nothing.
    EXPECT_EQ(entries(), std::vector<std::string>{"data.bin"});

    // With injection off, the same file can be replaced, so the failure left nothing that blocks a
    // later write.
    failWritesAt(WriteStep::None);
    EXPECT_TRUE(replaceFile("data.bin", "new"));
    EXPECT_EQ(text("data.bin"), "new");
}

std::string stepName(const ::testing::TestParamInfo<WriteStep>& info) {
    // Indexed by the enumerator's value, so the names must stay in WriteStep's order.
    static const char* const kNames[] = {"None", "Open", "Write", "Flush", "Close", "Rename"};
    return kNames[static_cast<int>(info.param)];
}

// None is left out, as it injects no failure.
INSTANTIATE_TEST_SUITE_P(EveryStep, ReplaceFileFault,
                         ::testing::Values(WriteStep::Open, WriteStep::Write, WriteStep::Flush, WriteStep::Close,
                                           WriteStep::Rename),
                         stepName);

}  // namespace
}  // namespace vnk::base
