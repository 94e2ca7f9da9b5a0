#include "tests/support/package_fixture.h"

#include "apps/themekit/themekit_commands.h"
#include "base/file_io.h"
#include "base/files.h"
#include "base/process.h"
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
    EXPECT_EQ(askedNotInPackage, std::vector<std::size_t>{1});
    EXPECT_EQ(package::replaceQuestion("Aurora"), "A theme named Aurora is already installed. Replace it?");
    EXPECT_EQ(testing::snapshot(themes), before);

    const package::InstallResult replaced = install(package, true);
    ASSERT_TRUE(replaced.status) << replaced.status.message();
    EXPECT_TRUE(replaced.replaced);
    EXPECT_FALSE(std::filesystem::exists(themes + "/aurora"));
    EXPECT_EQ(testing::snapshot(themes + "/Aurora"), sampleWithPreview());
    EXPECT_EQ(package::installedMessage(replaced), "The theme Aurora was replaced.");
    // The old theme, every file of it, in the trash as it lay in themes/.
    EXPECT_EQ(trash.names(), std::vector<std::string>{"aurora"});
    EXPECT_EQ(testing::snapshot(trash.file("aurora")), (std::map<std::string, std::string>{
                                                           {"Aurora.the", themeFileOf("Aurora.the")}, {"old.txt", "old"}}));
    EXPECT_NE(trash.info("aurora").value_or("").find("\nPath=" + themes + "/aurora\nDeletionDate="), std::string::npos)
        << trash.info("aurora").value_or("no .trashinfo");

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
        // A full disk says so.
        if (step == base::WriteStep::Write) {
            EXPECT_TRUE(result.status.message().ends_with(": No space left on device.")) << result.status.message();
        }
        EXPECT_EQ(testing::snapshot(themes), before);
    }
    ASSERT_TRUE(install(package, true).status);
    EXPECT_EQ(testing::snapshot(themes + "/Aurora"), sampleWithPreview());
}

// The question counts the installed theme's files that the package does not
// bring: every file below a subfolder, and the top ones of other names.
TEST_F(InstallTest, TheQuestionCountsTheFilesThatGoToTheTrashWithTheOldTheme) {
    const std::string package = pack();
    struct Case {
        const char* label;
        std::vector<std::string> files;  // besides the theme file
        std::size_t notInPackage;
        const char* question;
    };
    const std::string asks = "A theme named Aurora is already installed. Replace it?";
    const Case cases[] = {
        {"only what the package brings", {"AURORA_SKY.RAW", "preview.png"}, 0, ""},
        {"one other", {"sky.xcf"}, 1, " 1 file that the package does not hold goes to the trash with the old theme."},
        {"others and a subfolder",
         {"sky.xcf", "old/aurora_sky.raw", "old/v1/Aurora.the"},
         3,
         " 3 files that the package does not hold go to the trash with the old theme."},
        // A link counts as itself, one that leads nowhere too.
        {"links", {"@broken", "@aurora_sky.raw"}, 2, " 2 files that the package does not hold go to the trash with the old theme."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::filesystem::remove_all(themes + "/Aurora");
        testing::writeText(themes + "/Aurora/Aurora.the", themeFileOf("Aurora.the"));
        for (const std::string& file : c.files) {
            if (file.front() == '@') {
                std::filesystem::create_symlink(file.substr(1), themes + "/Aurora/link to " + file.substr(1));
            } else {
                testing::writeText(themes + "/Aurora/" + file, "mine");
            }
        }
        install(package, false);
        EXPECT_EQ(askedNotInPackage, std::vector<std::size_t>{c.notInPackage});
        EXPECT_EQ(package::replaceQuestion("Aurora", c.notInPackage), asks + c.question);
    }
}

// Where the file system cannot exchange two entries in one step, each of the
// three renames that stand in for it may fail: the old theme stays whole in
// place, nothing is left behind, the trash is not touched. So when the trash
// cannot take the old theme.
TEST_F(InstallTest, AReplaceThatFailsAtAnyStepLeavesTheOldThemeWhole) {
    testing::writeText(themes + "/Aurora/Aurora.the", themeFileOf("Aurora.the"));
    testing::writeText(themes + "/Aurora/mine.xcf", "the maker's own");
    const std::string package = pack();
    const auto before = testing::snapshot(themes);
    struct Case {
        const char* label;
        base::ExchangeFault fault;
        bool trashRefuses;
        const char* message;
    };
    const Case cases[] = {
        {"first rename", base::ExchangeFault::FirstRename, false, "the installed theme cannot be replaced"},
        {"second rename", base::ExchangeFault::SecondRename, false, "the installed theme cannot be replaced"},
        {"third rename", base::ExchangeFault::ThirdRename, false, "the installed theme cannot be replaced"},
        {"trash refuses", base::ExchangeFault::None, true, "/Aurora cannot be moved to the trash: "},
        {"trash refuses, three renames", base::ExchangeFault::NoExchange, true, "/Aurora cannot be moved to the trash: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.trashRefuses) testing::writeText(trash.path(), "a file where the trash would be");
        base::failExchangesAt(c.fault);
        const package::InstallResult result = install(package, true);
        base::failExchangesAt(base::ExchangeFault::None);
        EXPECT_FALSE(result.status.ok());
        EXPECT_NE(result.status.message().find(c.message), std::string::npos) << result.status.message();
        EXPECT_EQ(testing::snapshot(themes), before);
        EXPECT_TRUE(trash.names().empty());
        std::filesystem::remove(trash.path());
    }
    // The three renames in full replace it, the old theme in the trash.
    base::failExchangesAt(base::ExchangeFault::NoExchange);
    const package::InstallResult result = install(package, true);
    base::failExchangesAt(base::ExchangeFault::None);
    ASSERT_TRUE(result.status) << result.status.message();
    EXPECT_EQ(testing::snapshot(themes + "/Aurora"), sampleWithPreview());
    EXPECT_EQ(testing::fileText(trash.file("Aurora/mine.xcf")), "the maker's own");
}

// An install killed half-way leaves its hidden folder; the next install (or
// the launcher's start) clears those of processes that are gone, a process
// number given again to another process included, and puts a theme that one
// had swapped out back where it was.
TEST_F(InstallTest, LeftoversOfInstallsThatAreGoneAreCleared) {
    const std::string self = std::to_string(base::currentProcessId());
    const std::string started = std::to_string(base::processStartTime(base::currentProcessId()).value_or(0));
    const std::string mine = themes + "/.vnk-install-" + self + "-" + started + "-77";
    const std::string reused = themes + "/.vnk-install-" + self + "-" + std::to_string(std::stoull(started) + 1) + "-0";
    const std::string dead = themes + "/.vnk-install-999999999-0";
    testing::writeText(mine + "/Busy/Busy.the", "still unpacking");
    testing::writeText(reused + "/Half/Half.the", "killed");
    testing::writeText(dead + "/Half/Half.the", "killed");
    // Killed between the second and the third rename: the old theme lies in
    // the hidden folder, its name in themes/ free.
    const std::string midway = themes + "/.vnk-install-999999998-1-0";
    testing::writeText(midway + "/Kept/Kept.the", "the user's");
    testing::writeText(midway + "/Kept.aside/Kept.the", "the package's");
    testing::writeText(midway + "/.swapped-out", "Kept\nkept\n");
    // Killed after the exchange: the new theme in place, the old one hidden.
    const std::string after = themes + "/.vnk-install-999999997-1-0";
    testing::writeText(after + "/Other/Other.the", "the user's old Other");
    testing::writeText(after + "/.swapped-out", "Other\nOther\n");

    package::removeInstallLeftovers(themes);
    EXPECT_TRUE(std::filesystem::exists(mine));
    for (const std::string& gone : {reused, dead, midway, after}) EXPECT_FALSE(std::filesystem::exists(gone)) << gone;
    EXPECT_EQ(testing::fileText(themes + "/kept/Kept.the"), "the user's");
    EXPECT_EQ(testing::fileText(trash.file("Other/Other.the")), "the user's old Other");
    EXPECT_NE(trash.info("Other").value_or("").find("Path=" + themes + "/Other\n"), std::string::npos);
    EXPECT_EQ(testing::fileText(themes + "/Other/Other.the"), themeFileOf("Other.the"));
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
