#include "tests/support/package_fixture.h"

#include "apps/themekit/themekit_commands.h"
#include "base/file_io.h"
#include "core/package/package_reader.h"
#include "tests/apps/themekit/capture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vnk::themekit {
namespace {

using themekit::Capture;

// What the system shell prints for a command.
std::string shellOutput(const std::string& command) {
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        if (::pclose(pipe) != 0) out += "\n(exit code not 0)";
    }
    return out;
}

class InstallTest : public testing::PackageTest {
protected:
    int themekit(std::vector<std::string> args) { return themekit::run(args, out.file(), err.file()); }

    std::string pack() {
        const std::string package = folder.path() + "/Aurora.vnktheme";
        EXPECT_EQ(themekit({"pack", maker + "/themes/Aurora", "-o", package, "--game-folder", maker}), 0) << err.text();
        return package;
    }

    std::map<std::string, std::string> sampleWithPreview() const {
        auto files = testing::snapshot(maker + "/themes/Aurora");
        files["preview.png"] = testing::fileText(themes + "/Aurora/preview.png");
        return files;
    }

    Capture out;
    Capture err;
};

TEST_F(InstallTest, PackedByThemekitInstallsTheSameFilesAndOrdinaryZipToolsReadIt) {
    const std::string package = pack();
    EXPECT_NE(shellOutput("unzip -t '" + package + "'").find("No errors detected"), std::string::npos);
    EXPECT_EQ(shellOutput("zipinfo -1 '" + package + "' | cut -d/ -f1 | sort -u"), "Aurora\n");

    EXPECT_EQ(themekit({"install", package, "--game-folder", folder.path() + "/player"}), 0) << err.text();
    EXPECT_NE(out.text().find("The theme Aurora is installed."), std::string::npos);
    auto installed = testing::snapshot(themes + "/Aurora");
    ASSERT_TRUE(installed.count("preview.png"));
    EXPECT_EQ(installed.at("preview.png").substr(1, 3), "PNG");
    EXPECT_EQ(installed, sampleWithPreview());
    EXPECT_EQ(testing::snapshot(themes).size(), 2u + installed.size() + 1) << "Other, Aurora and nothing hidden";
}

TEST_F(InstallTest, PackageMadeByZipInstalls) {
    const std::string package = folder.path() + "/Aurora.vnktheme";
    ASSERT_EQ(std::system(("cd '" + maker + "/themes' && zip -qr '" + package + "' Aurora").c_str()), 0);
    const package::InstallResult result = install(package);
    ASSERT_TRUE(result.status) << result.status.message();
    EXPECT_TRUE(result.installed);
    EXPECT_EQ(testing::snapshot(themes + "/Aurora"), testing::snapshot(maker + "/themes/Aurora"));
}

TEST_F(InstallTest, FilesTheThemeDoesNotNameAreLeftOutAndNamed) {
    std::vector<testing::ZipEntry> entries = sampleEntries();
    entries.push_back({"Aurora/readme.txt", "hello"});
    entries.push_back({"Aurora/extra/", "", S_IFDIR | 0755});
    entries.push_back({"Aurora/extra/run.sh", "#!/bin/sh"});
    testing::writeText("left.vnktheme", testing::zipOf(entries));
    const package::InstallResult result = install(folder.path() + "/left.vnktheme");
    ASSERT_TRUE(result.status) << result.status.message();
    EXPECT_EQ(testing::snapshot(themes + "/Aurora"), testing::snapshot(maker + "/themes/Aurora"));
    EXPECT_EQ(package::installedMessage(result),
              "The theme Aurora is installed.\nLeft out, as the theme does not name them: readme.txt extra/run.sh");
}

// Yes replaces the theme whole (a file the new one lacks goes too); No keeps it byte for byte.
TEST_F(InstallTest, ReplacingAsksAndYesReplacesWholeNoKeeps) {
    testing::writeText(themes + "/aurora/Aurora.the", themeFileOf("Aurora.the"));
    testing::writeText(themes + "/aurora/old.txt", "old");
    const std::string package = pack();
    const auto before = testing::snapshot(themes);

    const package::InstallResult kept = install(package, false);
    EXPECT_TRUE(kept.status);
    EXPECT_FALSE(kept.installed);
    EXPECT_EQ(asked, std::vector<std::string>{"Aurora"});
    EXPECT_EQ(package::replaceQuestion("Aurora"), "A theme named Aurora is already installed. Replace it?");
    EXPECT_EQ(testing::snapshot(themes), before);

    const package::InstallResult replaced = install(package, true);
    ASSERT_TRUE(replaced.status) << replaced.status.message();
    EXPECT_TRUE(replaced.replaced);
    EXPECT_FALSE(std::filesystem::exists(themes + "/aurora"));
    EXPECT_EQ(testing::snapshot(themes + "/Aurora"), sampleWithPreview());
    EXPECT_EQ(package::installedMessage(replaced), "The theme Aurora was replaced.");

    // themekit answers by --replace; without it, it refuses.
    EXPECT_EQ(themekit({"install", package, "--game-folder", folder.path() + "/player"}), 1);
    EXPECT_NE(err.text().find("A theme named Aurora is already installed"), std::string::npos);
}

// A write that fails at any step leaves the old theme whole; the next install
// brings the new one whole.
TEST_F(InstallTest, AFailedWriteAtAnyStepLeavesTheOldThemeWhole) {
    testing::writeText(themes + "/Aurora/Aurora.the", themeFileOf("Aurora.the"));
    const std::string package = pack();
    const auto before = testing::snapshot(themes);
    for (base::WriteStep step : {base::WriteStep::Open, base::WriteStep::Write, base::WriteStep::Flush,
                                 base::WriteStep::Close, base::WriteStep::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        base::failWritesAt(step);
        const package::InstallResult result = install(package, true);
        base::failWritesAt(base::WriteStep::None);
        EXPECT_FALSE(result.status.ok());
        EXPECT_NE(result.status.message().find("cannot write Aurora.the"), std::string::npos)
            << result.status.message();
        EXPECT_EQ(testing::snapshot(themes), before);
    }
    ASSERT_TRUE(install(package, true).status);
    EXPECT_EQ(testing::snapshot(themes + "/Aurora"), sampleWithPreview());
}

TEST_F(InstallTest, PackRefusesAThemeWithErrorsAndShowsWarnings) {
    // A wrong picture size: refused, nothing written.
    testing::writeText(maker + "/themes/Aurora/aurora_sky.raw", "short");
    const std::string package = folder.path() + "/Aurora.vnktheme";
    EXPECT_EQ(themekit({"pack", maker + "/themes/Aurora", "-o", package, "--game-folder", maker}), 1);
    EXPECT_FALSE(std::filesystem::exists(package));
    EXPECT_NE(err.text().find("The theme Aurora has errors; no package was made:\nerror: background: "
                              "\"aurora_sky.raw\" holds 5 bytes"),
              std::string::npos)
        << err.text();
}

}  // namespace
}  // namespace vnk::themekit
