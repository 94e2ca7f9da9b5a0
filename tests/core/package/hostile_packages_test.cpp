/*
 * Checks that theme packages which are not zips, are damaged, or hold unsafe names, links, special
 * files, extra folders, oversized or encrypted entries, or a wrong theme file are refused, each
 * with its own message. `with` and `without` build variants of the fixture's sample entry list,
 * and `damaged` corrupts a built zip. Each `HostileCase` pairs a builder of the package bytes with
 * the expected refusal text; the loop writes the bytes, runs `install`, and compares a snapshot of
 * themes/ against one taken before. The last test calls `readPackage` directly with small
 * `PackageLimits`, so size limits are checked on small inputs.
 */
#include "tests/support/package_fixture.h"

#include "core/package/package_reader.h"

#include <gtest/gtest.h>

#include <functional>

namespace vnk::package {
namespace {

// Takes the list by value, so the caller's sample is left as it was; returns it with one entry
// appended.
std::vector<testing::ZipEntry> with(std::vector<testing::ZipEntry> entries, const testing::ZipEntry& extra) {
    entries.push_back(extra);
    return entries;
}

// Removes every entry with exactly this name; a name not in the list returns the list unchanged.
std::vector<testing::ZipEntry> without(std::vector<testing::ZipEntry> entries, const std::string& name) {
    std::erase_if(entries, [&](const testing::ZipEntry& e) { return e.name == name; });
    return entries;
}

// The bytes of `entry`'s data inside the zip, flipped: its check sum no longer fits.
std::string damaged(std::string zip, const std::string& data) {
    // Only the first occurrence is damaged; if the data does not appear in the zip as written, the
    // throw fails the case instead of passing an intact zip.
    const std::size_t at = zip.find(data);
    if (at == std::string::npos) throw std::runtime_error("stored data not found");
    // Flips the byte in the middle of the span: for the 700-byte span used below, the byte at `at
    // + 350`.
    zip[at + data.size() / 2] ^= 0x5A;
    return zip;
}

// `bytes` gets the sample entries and returns the whole package file; `message` is compared after
// the fixed "Cannot install" prefix.
struct HostileCase {
    const char* what;
    std::function<std::string(const std::vector<testing::ZipEntry>& sample)> bytes;
    const char* message;  // what the refusal says after the package's name
};

// Each refused with its own message; the player's themes/ byte for byte as
// before and no hidden folder left behind.
using testing::PackageTest;

TEST_F(PackageTest, HostileAndBrokenPackagesAreRefusedAndLeaveThemesAsTheyWere) {
    // The real theme file text, used where a case needs a theme file that would otherwise pass.
    const std::string theme = testing::fileText(maker + "/themes/Aurora/Aurora.the");
    const HostileCase cases[] = {
        {"not a zip", [](auto&) { return std::string("this is a text file, not a theme package at all"); },
         "it is not a zip file."},
        {"nothing", [](auto&) { return std::string(); }, "it is not a zip file."},
        {"cut short",
         [](auto& s) {
             const std::string z = testing::zipOf(s);
             return z.substr(0, z.size() / 2);
         },
         "it is damaged or cut short."},
        {"bad check sum",
         [&](auto&) {
             // A 700-byte span from inside the theme text, long enough to be found only where the
             // entry's data is stored.
             return damaged(testing::zipOf({{"Aurora/Aurora.the", theme, S_IFREG | 0644, true}}),
                            theme.substr(100, 700));
         },
         "it is damaged."},
        {"empty zip", [](auto&) { return std::string("PK\x05\x06", 4) + std::string(18, '\0'); }, "it is empty."},
        {"absolute path",
         [](auto& s) {
             return testing::zipOf(with(s, {"/tmp/evil.wav", "x"}));
         },
         "it holds a file with an absolute path: \"/tmp/evil.wav\"."},
        {"dot dot",
         [](auto& s) {
             return testing::zipOf(with(s, {"Aurora/../../evil.wav", "x"}));
         },
         "it holds a name that leads out of its folder: \"Aurora/../../evil.wav\"."},
        {"backslash",
         [](auto& s) {
             return testing::zipOf(with(s, {"Aurora\\..\\evil.wav", "x"}));
         },
         "it holds a name with a backslash: \"Aurora\\..\\evil.wav\"."},
        {"drive letter",
         [](auto& s) {
             return testing::zipOf(with(s, {"C:/evil.wav", "x"}));
         },
         "it holds a name with a drive letter: \"C:/evil.wav\"."},
        {"link",
         [](auto& s) {
             return testing::zipOf(with(s, {"Aurora/sky.raw", "/etc/passwd", S_IFLNK | 0777}));
         },
         "it holds a link: \"Aurora/sky.raw\"."},
        {"device",
         [](auto& s) {
             return testing::zipOf(with(s, {"Aurora/null", "", S_IFCHR | 0666}));
         },
         "it holds a device or other special file: \"Aurora/null\"."},
        {"two top folders",
         [](auto& s) {
             return testing::zipOf(with(s, {"Other/Other.the", "x"}));
         },
         "it holds more than one top folder (\"Aurora\" and \"Other\")."},
        {"a file beside the folder",
         [](auto& s) {
             return testing::zipOf(with(s, {"readme.txt", "x"}));
         },
         "it holds a file outside the theme's folder: \"readme.txt\"."},
        {"no theme file", [](auto& s) { return testing::zipOf(without(s, "Aurora/Aurora.the")); },
         "its folder \"Aurora\" holds no theme file \"Aurora.the\"."},
        {"theme file named otherwise",
         [&](auto& s) {
             return testing::zipOf(with(without(s, "Aurora/Aurora.the"), {"Aurora/Borealis.the", theme}));
         },
         "its folder \"Aurora\" holds no theme file \"Aurora.the\"."},
        {"names differing in case",
         [](auto& s) {
             return testing::zipOf(with(s, {"Aurora/PLACE.wav", "x"}));
         },
         "it holds two names that differ only in case: \"Aurora/place.wav\" and \"Aurora/PLACE.wav\"."},
        {"a zip bomb",
         [](auto& s) {
             // `8u << 20` is 8 MiB of zero bytes, which the expected message reports as unpacking
             // to over 100 times its packed size.
             return testing::zipOf(with(s, {"Aurora/bomb.raw", std::string(8u << 20, '\0')}));
         },
         "\"Aurora/bomb.raw\" unpacks to over 100 times its packed size (a zip bomb)."},
        {"encrypted",
         [](auto& s) {
             auto entries = s;
             // The assignment sets the flag on every entry, so only place.wav ends up encrypted.
             for (testing::ZipEntry& e : entries) e.encrypted = e.name == "Aurora/place.wav";
             return testing::zipOf(entries);
         },
         "it holds encrypted files: \"Aurora/place.wav\"."},
        {"theme file of 1000 bytes",
         [&](auto& s) {
             // Replaces the theme file with its first 1000 bytes, against the 1066 the message
             // says a theme file holds.
             return testing::zipOf(with(without(s, "Aurora/Aurora.the"), {"Aurora/Aurora.the", theme.substr(0, 1000)}));
         },
         "its theme file \"Aurora.the\" holds 1000 bytes; a theme file holds 1066."},
        {"folder no theme may have",
         [&](auto&) {
             // A lone folder whose theme file matches its name, so only the theme-name rule can
             // refuse it.
             return testing::zipOf({{".vnk-install-1/.vnk-install-1.the", theme}});
         },
         "its folder \".vnk-install-1\" is no theme name: Theme name must begin with a letter.."},
        {"a picture of the wrong size",
         [](auto& s) {
             auto entries = s;
             for (testing::ZipEntry& e : entries) {
                 // Cuts the picture to 1000 bytes; 320 x 240 at three bytes a pixel is the 230400
                 // the message gives.
                 if (e.name == "Aurora/aurora_sky.raw") e.bytes.resize(1000);
             }
             return testing::zipOf(entries);
         },
         "the theme \"Aurora\" has errors:\nerror: background: \"aurora_sky.raw\" holds 1000 bytes; a 320 x 240 "
         "picture holds 230400"},
    };
    const std::vector<testing::ZipEntry> sample = sampleEntries();
    const auto before = testing::snapshot(themes);
    // The snapshot is taken before the leftover below is written, so each later comparison also
    // requires the leftover to be gone.
    ASSERT_EQ(before.size(), 2u) << "Other/ and Other/Other.the";
    // A leftover of an install killed half-way goes at the next one, whatever it brings.
    testing::writeText(themes + "/.vnk-install-2147483647-0/Aurora/Aurora.the", theme);
    for (const HostileCase& row : cases) {
        SCOPED_TRACE(row.what);
        // The same path for every case, overwritten each time.
        const std::string package = folder.path() + "/hostile.vnktheme";
        testing::writeText(package, row.bytes(sample));
        const InstallResult result = install(package, true);
        EXPECT_FALSE(result.installed);
        EXPECT_EQ(result.status.message(), std::string("Cannot install \"hostile.vnktheme\": ") + row.message);
        EXPECT_EQ(testing::snapshot(themes), before);
        // No case may reach the point of asking the player anything.
        EXPECT_TRUE(asked.empty());
    }
}

// The sizes are counted as they unpack, whatever the headers claim; the
// limits here are small so the same rules run on small packages.
TEST_F(PackageTest, SizesAreCountedAsUnpacked) {
    // `300 << 10` is 300 KiB per entry, `700 << 10` is 700 KiB in all, `1 << 20` is 1 MiB.
    const PackageLimits small{.entryBytes = 300 << 10, .totalBytes = 700 << 10, .ratioFloorBytes = 1 << 20};
    const std::vector<testing::ZipEntry> sample = sampleEntries();
    // The first row is one byte over the entry limit; the second row's two 250 KiB entries are
    // each under it, so only the total limit can refuse them.
    const struct {
        std::vector<testing::ZipEntry> entries;
        std::string message;
    } rows[] = {
        {with(sample, {"Aurora/big.raw", std::string((300 << 10) + 1, 'x')}),
         "\"Aurora/big.raw\" unpacks to more than 300 KiB"},
        {with(with(sample, {"Aurora/a.raw", std::string(250 << 10, 'a')}),
              {"Aurora/b.raw", std::string(250 << 10, 'b')}),
         "it unpacks to more than 700 KiB in all"},
    };
    for (const auto& row : rows) {
        PackageContents contents;
        const base::Status status = readPackage(testing::zipOf(row.entries), contents, small);
        EXPECT_EQ(status.message(), row.message);
        // A refusal leaves no partly read files in the contents.
        EXPECT_TRUE(contents.files.empty());
    }
}

}  // namespace
}  // namespace vnk::package
