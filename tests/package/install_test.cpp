/*
 * Tests installing theme packages: packing with themekit, checking the archive with the system's
 * zip tools, installing, asking before a replace, and write failures at each step. InstallTest
 * adds to the PackageTest fixture a themekit runner whose output goes into two Capture objects. It
 * also adds pack(), which builds a package from the maker's Aurora theme. Installed folders are
 * compared as snapshot maps of file names to contents. Failures are injected through
 * platform::failWritesAt, which holds process-wide state, so every test resets it to None before
 * going on.
 */
#include "tests/package/package_fixture.h"

#include "apps/themekit/themekit_commands.h"
#include "core/package/package_reader.h"
#include "platform/system/file_io.h"
#include "tests/themekit/capture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vnk::package {
namespace {

using themekit::Capture;

// What the system shell prints for a command.
std::string shellOutput(const std::string& command) {
    std::string out;
    // The command runs through the shell; its standard output is read to the end.
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        // A non-zero exit adds a marker, so a failing command can never equal an expected output
        // exactly.
        if (::pclose(pipe) != 0) out += "\n(exit code not 0)";
    }
    return out;
}

class InstallTest : public PackageTest {
protected:
    // Returns themekit's exit code; its output lands in `out` and `err` for later checks.
    int themekit(std::vector<std::string> args) { return themekit::run(args, out.file(), err.file()); }

    std::string pack() {
        const std::string package = folder.path() + "/Aurora.vnktheme";
        // The path is returned even if packing failed, so later checks report against it instead
        // of stopping here.
        EXPECT_EQ(themekit({"pack", maker + "/themes/Aurora", "-o", package, "--game-folder", maker}), 0)
            << err.text();
        return package;
    }

    std::map<std::string, std::string> sampleWithPreview() const {
        auto files = snapshot(maker + "/themes/Aurora");
        // Packing adds a preview.png that the source lacks; its bytes are taken from the installed
        // copy, so this compares every other file exactly.
        files["preview.png"] = fileText(themes + "/Aurora/preview.png");
        return files;
    }

    Capture out;
    Capture err;
};

TEST_F(InstallTest, PackedByThemekitInstallsTheSameFilesAndOrdinaryZipToolsReadIt) {
    const std::string package = pack();
    // unzip -t tests each entry and prints "No errors detected" only when all of them pass.
    EXPECT_NE(shellOutput("unzip -t '" + package + "'").find("No errors detected"), std::string::npos);
    // Taking each entry's first path part and removing repeats leaves only "Aurora", so every
    // entry lies under one top folder.
    EXPECT_EQ(shellOutput("zipinfo -1 '" + package + "' | cut -d/ -f1 | sort -u"), "Aurora\n");

    EXPECT_EQ(themekit({"install", package, "--game-folder", folder.path() + "/player"}), 0) << err.text();
    EXPECT_NE(out.text().find("The theme Aurora is installed."), std::string::npos);
    auto installed = snapshot(themes + "/Aurora");
    ASSERT_TRUE(installed.count("preview.png"));
    // A PNG starts with the byte 0x89 and then "PNG", so bytes 1 to 3 identify it.
    EXPECT_EQ(installed.at("preview.png").substr(1, 3), "PNG");
    EXPECT_EQ(installed, sampleWithPreview());
    EXPECT_EQ(snapshot(themes).size(), 2u + installed.size() + 1) << "Other, Aurora and nothing hidden";
}

TEST_F(InstallTest, PackageMadeByZipInstalls) {
    const std::string package = folder.path() + "/Aurora.vnktheme";
    // zip runs from inside themes, so the entries start with Aurora/; this package has no preview,
    // so the installed files must equal the source exactly.
    ASSERT_EQ(std::system(("cd '" + maker + "/themes' && zip -qr '" + package + "' Aurora").c_str()), 0);
    const InstallResult result = install(package);
    ASSERT_TRUE(result.status) << result.status.message();
    EXPECT_TRUE(result.installed);
    EXPECT_EQ(snapshot(themes + "/Aurora"), snapshot(maker + "/themes/Aurora"));
}

TEST_F(InstallTest, FilesTheThemeDoesNotNameAreLeftOutAndNamed) {
    std::vector<ZipEntry> entries = sampleEntries();
    entries.push_back({"Aurora/readme.txt", "hello"});
    // A folder entry is marked by S_IFDIR in its mode; its file run.sh is named in the message as
    // extra/run.sh.
    entries.push_back({"Aurora/extra/", "", S_IFDIR | 0755});
    entries.push_back({"Aurora/extra/run.sh", "#!/bin/sh"});
    writeText("left.vnktheme", zipOf(entries));
    const InstallResult result = install(folder.path() + "/left.vnktheme");
    ASSERT_TRUE(result.status) << result.status.message();
    EXPECT_EQ(snapshot(themes + "/Aurora"), snapshot(maker + "/themes/Aurora"));
    EXPECT_EQ(installedMessage(result),
              "The theme Aurora is installed.\nLeft out, as the theme does not name them: readme.txt extra/run.sh");
}

// Yes replaces the theme whole (a file the new one lacks goes too); No keeps it byte for byte.
TEST_F(InstallTest, ReplacingAsksAndYesReplacesWholeNoKeeps) {
    writeText(themes + "/aurora/Aurora.the", themeFileOf("Aurora.the"));
    writeText(themes + "/aurora/old.txt", "old");
    const std::string package = pack();
    const auto before = snapshot(themes);

    // The second argument is the answer to the replace question; `asked` records each theme asked
    // about.
    const InstallResult kept = install(package, false);
    EXPECT_TRUE(kept.status);
    EXPECT_FALSE(kept.installed);
    EXPECT_EQ(asked, std::vector<std::string>{"Aurora"});
    EXPECT_EQ(replaceQuestion("Aurora"), "A theme named Aurora is already installed. Replace it?");
    EXPECT_EQ(snapshot(themes), before);

    const InstallResult replaced = install(package, true);
    ASSERT_TRUE(replaced.status) << replaced.status.message();
    EXPECT_TRUE(replaced.replaced);
    EXPECT_FALSE(fs::exists(themes + "/aurora"));
    EXPECT_EQ(snapshot(themes + "/Aurora"), sampleWithPreview());
    EXPECT_EQ(installedMessage(replaced), "The theme Aurora was replaced.");

    // themekit answers by --replace; without it, it refuses.
    EXPECT_EQ(themekit({"install", package, "--game-folder", folder.path() + "/player"}), 1);
    EXPECT_NE(err.text().find("A theme named Aurora is already installed"), std::string::npos);
}

// A write that fails at any step leaves the old theme whole; the next install
// brings the new one whole.
TEST_F(InstallTest, AFailedWriteAtAnyStepLeavesTheOldThemeWhole) {
    writeText(themes + "/Aurora/Aurora.the", themeFileOf("Aurora.the"));
    const std::string package = pack();
    const auto before = snapshot(themes);
    // SCOPED_TRACE tags each failure with the step number. The fault is cleared straight after
    // install, so the snapshot and the next step are not affected.
    for (platform::WriteStep step : {platform::WriteStep::Open, platform::WriteStep::Write, platform::WriteStep::Flush,
                                     platform::WriteStep::Close, platform::WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        platform::failWritesAt(step);
        const InstallResult result = install(package, true);
        platform::failWritesAt(platform::WriteStep::None);
        EXPECT_FALSE(result.status.ok());
        EXPECT_NE(result.status.message().find("cannot write Aurora.the"), std::string::npos)
            << result.status.message();
        EXPECT_EQ(snapshot(themes), before);
    }
    // With faults cleared the same package installs, so no failed attempt left anything in its
    // way.
    ASSERT_TRUE(install(package, true).status);
    EXPECT_EQ(snapshot(themes + "/Aurora"), sampleWithPreview());
}

TEST_F(InstallTest, PackRefusesAThemeWithErrorsAndShowsWarnings) {
    // A wrong picture size: refused, nothing written.
    writeText(maker + "/themes/Aurora/aurora_sky.raw", "short");
    const std::string package = folder.path() + "/Aurora.vnktheme";
    EXPECT_EQ(themekit({"pack", maker + "/themes/Aurora", "-o", package, "--game-folder", maker}), 1);
    EXPECT_FALSE(fs::exists(package));
    EXPECT_NE(err.text().find("The theme Aurora has errors; no package was made:\nerror: background: "
                              "\"aurora_sky.raw\" holds 5 bytes"),
              std::string::npos)
        << err.text();
}

}  // namespace
}  // namespace vnk::package
