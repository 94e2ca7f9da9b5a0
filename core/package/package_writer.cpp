/*
 * Builds a theme package in memory and writes it to disk. checkForPacking resolves the folder and
 * runs the theme checker. writePackage refuses a verdict with a failed status or any error, draws
 * the preview, then reads the theme file and each distinct file its record names. packageBytes
 * zips them under one top folder, and replaceFile writes the result. packTheme chains the two
 * steps, and every failure comes back as the status of a PackResult that still carries the theme
 * name and findings.
 */
#include "core/package/package_writer.h"

#include "base/ascii_case.h"
#include "base/file_io.h"
#include "base/files.h"
#include "core/package/package_limits.h"
#include "core/package/package_preview.h"
#include "core/theme/theme_file.h"

#include "core/package/zip_calls.h"

#include <sys/stat.h>

#include <algorithm>

namespace vnk::package {

namespace {

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

// Reads everything a source holds (an archive just written into memory).
std::optional<std::string> sourceBytes(zip_source_t* source) {
    if (zipCalls().zip_source_open(source) != 0) return std::nullopt;
    std::string bytes;
    char buffer[64 * 1024];
    zip_int64_t n = 0;
    while ((n = zipCalls().zip_source_read(source, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(n));
    zipCalls().zip_source_close(source);
    // n is the last count read: zero means the end was reached, while a negative count means an
    // error and throws away the bytes read so far.
    if (n < 0) return std::nullopt;
    return bytes;
}

// Adds one file, deflated at level 9, with Unix regular-file mode 0644 in the high 16 bits of its
// external attributes. The buffer source points at `bytes` without taking it (freep 0), so the
// caller's strings must live until the archive is closed.
bool addEntry(zip_t* archive, const std::string& name, const std::string& bytes) {
    zip_source_t* source = zipCalls().zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (!source) return false;
    const zip_int64_t index = zipCalls().zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_GUESS);
    // A source that zip_file_add refused stays the caller's to free; once it is added, the archive
    // owns it.
    if (index < 0) {
        zipCalls().zip_source_free(source);
        return false;
    }
    const auto at = static_cast<zip_uint64_t>(index);
    return zipCalls().zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 9) == 0 &&
           zipCalls().zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, (S_IFREG | 0644u) << 16) == 0;
}

}  // namespace

// Writes into a growable memory source that starts empty: ZIP_TRUNCATE opens it as a new archive,
// and zip_close is where every entry is compressed and stored into it.
std::optional<std::string> packageBytes(const std::string& themeName, const std::vector<PackageFile>& files) {
    if (std::string why; !loadZipCalls(why)) return std::nullopt;
    zip_error_t error;
    zipCalls().zip_error_init(&error);
    zip_source_t* memory = zipCalls().zip_source_buffer_create(nullptr, 0, 0, &error);
    zipCalls().zip_error_fini(&error);
    if (!memory) return std::nullopt;
    zipCalls().zip_error_init(&error);
    zip_t* archive = zipCalls().zip_open_from_source(memory, ZIP_TRUNCATE, &error);
    zipCalls().zip_error_fini(&error);
    // The archive never opened, so the memory source is still ours and is freed here.
    if (!archive) {
        zipCalls().zip_source_free(memory);
        return std::nullopt;
    }
    // The archive gives the source back on close; the bytes are read from it after.
    zipCalls().zip_source_keep(memory);
    bool good = true;
    // The top folder entry comes first, marked as a Unix directory with mode 0755; once `good`
    // turns false, no further file is added.
    const zip_int64_t folder = zipCalls().zip_dir_add(archive, themeName.c_str(), ZIP_FL_ENC_GUESS);
    good = folder >= 0 && zipCalls().zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(folder), 0,
                                                           ZIP_OPSYS_UNIX, (S_IFDIR | 0755u) << 16) == 0;
    for (const PackageFile& file : files) {
        if (good) good = addEntry(archive, themeName + "/" + file.name, file.bytes);
    }
    // On any failure the archive is discarded without writing and the kept source is freed; on
    // success the source holds the finished zip.
    if (!good || zipCalls().zip_close(archive) != 0) {
        zipCalls().zip_discard(archive);
        zipCalls().zip_source_free(memory);
        return std::nullopt;
    }
    // Read back only after close, then the kept reference is dropped.
    std::optional<std::string> bytes = sourceBytes(memory);
    zipCalls().zip_source_free(memory);
    return bytes;
}

// For example, the theme name "Dusk" gives "Dusk" followed by kPackageExtension.
std::string defaultPackageName(const std::string& themeName) { return themeName + std::string(kPackageExtension); }

bool PackResult::hasErrors() const {
    return std::any_of(findings.begin(), findings.end(),
                       [](const theme::Finding& f) { return f.severity == theme::Severity::Error; });
}

// The theme name is the last part of the resolved folder path. Each error finding adds one line to
// the failure; warnings stay in findings but do not refuse.
PackResult checkForPacking(theme::ThemeChecker& checker, const std::string& themeFolder) {
    PackResult result;
    const std::optional<std::string> folder = base::resolveExisting(themeFolder);
    if (!folder || !base::folderExists(*folder)) {
        result.status = base::Status::failure("Cannot pack " + inQuotes(themeFolder) + ": it is not a theme folder.");
        return result;
    }
    result.themeName = base::baseName(*folder);
    result.findings = checker.check(*folder).findings;
    std::string errors;
    for (const theme::Finding& finding : result.findings) {
        if (finding.severity == theme::Severity::Error) errors += "\n" + theme::findingLine(finding);
    }
    if (!errors.empty()) {
        result.status =
            base::Status::failure("The theme " + result.themeName + " has errors; no package was made:" + errors);
    }
    return result;
}

PackResult packTheme(theme::ThemeChecker& checker, const std::string& themeFolder, const std::string& packagePath,
                     const std::string& gameFolder) {
    // A refused verdict is passed back as it is, findings included.
    const PackResult verdict = checkForPacking(checker, themeFolder);
    if (!verdict.status) return verdict;
    return writePackage(checker.codec(), themeFolder, verdict, packagePath, gameFolder);
}

PackResult writePackage(raster::PictureCodec& codec, const std::string& themeFolder, const PackResult& verdict,
                        const std::string& packagePath, const std::string& gameFolder) {
    // Checked again because writePackage is public and can be given a verdict that did not come
    // from checkForPacking.
    PackResult result = verdict;
    // A verdict that refused, or one with errors however it came, writes nothing.
    if (!result.status) return result;
    if (result.hasErrors()) {
        result.status = base::Status::failure("The theme " + result.themeName + " has errors; no package was made.");
        return result;
    }
    const std::optional<std::string> folder = base::resolveExisting(themeFolder);
    if (!folder || !base::folderExists(*folder)) {
        result.status = base::Status::failure("Cannot pack " + inQuotes(themeFolder) + ": it is not a theme folder.");
        return result;
    }
    std::vector<std::string> problems;
    // The preview is drawn before any file is read, so a theme whose preview fails gives no
    // package, and the problems list says why.
    const std::optional<std::string> previewPng = themePreviewPng(codec, *folder, gameFolder, problems);
    if (!previewPng) {
        std::string text = "The preview of the theme cannot be drawn:";
        for (const std::string& problem : problems) text += "\n" + problem;
        result.status = base::Status::failure(text);
        return result;
    }

    // The checker found the theme file and every file it names; their names as the disk holds them.
    const std::optional<std::string> themeFile =
        base::resolveExisting(base::joinPath(*folder, result.themeName + ".the"));
    // The theme file is read up to kThemeFileSize bytes; a missing file yields empty FileContents,
    // which is reported as unreadable.
    const base::FileContents record =
        themeFile ? base::readFileBytes(*themeFile, theme::kThemeFileSize) : base::FileContents{};
    if (!record.ok()) {
        result.status = base::Status::failure("Cannot read the theme file of " + result.themeName + ".");
        return result;
    }
    // The theme file comes first in the package, under its on-disk spelling.
    std::vector<PackageFile> files{{base::baseName(*themeFile), record.bytes}};
    theme::ThemeFileRecord fields = theme::emptyRecord();
    theme::decodeRecord(reinterpret_cast<const std::uint8_t*>(record.bytes.data()), record.bytes.size(), fields);
    const auto names = theme::nameFields(fields);
    // Starts at the second name field; each non-empty one is resolved in the folder, and the
    // disk's spelling of it is used when found.
    for (std::size_t i = 1; i < names.size(); ++i) {
        const std::string name = theme::fieldText(names[i], theme::kNameFieldWidth);
        if (name.empty()) continue;
        const std::optional<std::string> onDisk = base::resolveExisting(base::joinPath(*folder, name));
        const std::string diskName = onDisk ? base::baseName(*onDisk) : name;
        // Names are compared lowercased against every file kept so far, the theme file included:
        // "Sky.png" and "SKY.PNG" give one entry, the first one met.
        const bool seen = std::any_of(files.begin(), files.end(), [&](const PackageFile& f) {
            return base::asciiLower(f.name) == base::asciiLower(diskName);
        });
        if (seen) continue;
        const base::FileContents media =
            onDisk ? base::readFileBytes(*onDisk, kPackageLimits.entryBytes) : base::FileContents{};
        // A file that cannot be read, or that is longer than the limit per package entry, stops
        // the whole pack instead of being skipped.
        if (!media.ok() || media.longer) {
            result.status =
                base::Status::failure("Cannot read " + inQuotes(name) + " of the theme " + result.themeName + ".");
            return result;
        }
        files.push_back({diskName, media.bytes});
    }
    // preview.png always goes last, after the record's files.
    files.push_back({std::string(kPreviewName), *previewPng});

    const std::optional<std::string> bytes = packageBytes(result.themeName, files);
    // writeFailureCause is appended only when the zip was built, since the failure was then
    // replaceFile's.
    if (!bytes || !base::replaceFile(packagePath, *bytes)) {
        result.status = base::Status::failure("Cannot write the package " + packagePath +
                                              (bytes ? base::writeFailureCause() : "") + ".");
    }
    return result;
}

}  // namespace vnk::package
