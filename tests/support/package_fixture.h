/*
 * Helpers and a fixture for package install tests. zipOf builds zip archives in memory from
 * entries, and snapshot records every path and byte under a folder so a test can compare it before
 * and after. PackageTest sets up a maker's game folder holding the generated Aurora theme and a
 * player's themes folder holding Other. A test usually zips sampleEntries() with zipOf and calls
 * install, then checks the result, the names collected in asked and snapshots of themes.
 */
#pragma once

#include "core/package/package_install.h"
#include "core/theme/theme_file.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"
#include "tools/samplegen/sample_theme.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vnk::testing {

namespace fs = std::filesystem;

// One entry of a zip a test makes with the archive library.
struct ZipEntry {
    std::string name;
    std::string bytes;
    // zipOf shifts this into the high 16 bits of the external attributes, where Unix zips keep the
    // file type and permissions.
    unsigned mode = S_IFREG | 0644;  // Unix type and permissions
    bool stored = false;             // no compression, so the bytes can be found and damaged
    bool encrypted = false;
};

inline std::string zipOf(const std::vector<ZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* memory = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("zip_open_from_source");
    // This keeps the memory source alive after zip_close, which would otherwise free it with the
    // archive; the finished bytes are read from it afterwards.
    zip_source_keep(memory);
    for (const ZipEntry& entry : entries) {
        // The buffer is not copied because the free flag is zero, so each entry's bytes must stay
        // alive until zip_close writes the archive.
        zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        // ZIP_FL_ENC_RAW stores the name bytes as given, so a test can put any name into the
        // archive.
        const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        if (index < 0) throw std::runtime_error("zip_file_add " + entry.name);
        const auto at = static_cast<zip_uint64_t>(index);
        zip_set_file_compression(archive, at, entry.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0);
        zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, entry.mode << 16);
        // Only entries marked encrypted get traditional PKWARE encryption, using one fixed
        // password.
        if (entry.encrypted && zip_file_set_encryption(archive, at, ZIP_EM_TRAD_PKWARE, "secret") != 0) {
            throw std::runtime_error("zip_file_set_encryption");
        }
    }
    if (zip_close(archive) != 0) throw std::runtime_error("zip_close");
    zip_source_open(memory);
    std::string bytes;
    char buffer[65536];
    zip_int64_t n;
    while ((n = zip_source_read(memory, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    zip_source_close(memory);
    zip_source_free(memory);
    return bytes;
}

inline std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeText(const fs::path& path, const std::string& bytes) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every path under a folder with its bytes ("/" after a folder's name), to
// compare a folder byte for byte before and after.
inline std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> out;
    // A missing folder gives the same empty map as an empty one.
    if (!fs::exists(folder)) return out;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            // Folders get their own key with an empty value, so an empty folder still shows up in
            // a comparison.
            out[relative + "/"] = "";
        } else {
            out[relative] = fileText(entry.path());
        }
    }
    return out;
}

// A maker's game folder holding the sample theme Aurora, and a player's with
// one theme of its own.
class PackageTest : public ::testing::Test {
protected:
    PackageTest() {
        vnk::testing::writeBytes("maker/graphics/font.raw", std::vector<std::uint8_t>(48000, 0));
        vnk::testing::writeBytes("maker/graphics/gameinfo.raw", std::vector<std::uint8_t>(20160, 0));
        std::FILE* log = std::tmpfile();
        const bool made = makeSample(maker, log);
        std::fclose(log);
        // Throwing from the constructor fails the test before its body runs.
        if (!made) throw std::runtime_error("the sample theme was not made");
        // From here on, relative paths in the test body resolve inside the temporary folder.
        fs::current_path(folder.path());
        writeText(themes + "/Other/Other.the", themeFileOf("Other.the"));
    }

    static bool makeSample(const std::string& game, std::FILE* log) {
        return samplegen::makeSampleTheme(game, "Aurora", VNK_SOURCE_DIR "/assets/sample/aurora_tune.txt", log);
    }

    // A theme file that names nothing but itself.
    static std::string themeFileOf(const std::string& name) {
        theme::ThemeFileRecord record = theme::emptyRecord();
        theme::setFieldText(record.themeFile, name);
        const theme::ThemeFileBytes bytes = theme::encodeRecord(record);
        return std::string(bytes.begin(), bytes.end());
    }

    // The sample theme's files as zip entries under `top`.
    std::vector<ZipEntry> sampleEntries(const std::string& top = "Aurora", bool stored = false) const {
        // The folder entry comes first; the files follow in directory_iterator's order, which is
        // unspecified.
        std::vector<ZipEntry> entries{{top + "/", "", S_IFDIR | 0755}};
        for (const auto& file : fs::directory_iterator(maker + "/themes/Aurora")) {
            entries.push_back(
                {top + "/" + file.path().filename().string(), fileText(file.path()), S_IFREG | 0644, stored});
        }
        return entries;
    }

    package::InstallResult install(const std::string& package, bool replace = false,
                                   const package::PackageLimits& limits = package::kPackageLimits) {
        // asked holds only the names the latest install asked about, and every one of them gets
        // the same answer, replace.
        asked.clear();
        return package::installPackage(
            package, themes,
            [&](const std::string& name) {
                asked.push_back(name);
                return replace;
            },
            limits);
    }

    // This is declared before maker and themes because both are built from its path.
    vnk::testing::TempFolder folder{"vnk-package"};
    std::string maker = folder.path() + "/maker";
    std::string themes = folder.path() + "/player/themes";
    std::vector<std::string> asked;
};

}  // namespace vnk::testing
