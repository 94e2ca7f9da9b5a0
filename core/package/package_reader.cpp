/*
 * Judges a theme package held in memory as a zip and unpacks what the theme needs. openArchive
 * opens the bytes through the loaded zip calls, and listEntries checks every entry's name, kind,
 * method and folder without unpacking any. An Unpacker then reads entries chunk by chunk, counting
 * what comes out against PackageLimits. readPackage keeps the theme file and the files its record
 * names, and unpacks the rest only to count them; readPackagePreview unpacks just preview.png. The
 * file variants first read the whole package, capped at the total limit, and hand its bytes on.
 */
#include "core/package/package_reader.h"

#include "base/ascii_case.h"
#include "base/file_io.h"
#include "core/package/package_limits.h"
#include "core/theme/theme.h"
#include "core/theme/theme_file.h"

#include "core/package/zip_calls.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>

namespace vnk::package {

namespace {

// Bytes per zip_fread; each chunk is checked against the limits before it is kept, so a limit is
// overshot by at most one chunk before reading stops.
constexpr std::size_t kChunk = 64 * 1024;

// Deleters for unique_ptr: zip_discard closes the archive without writing anything back, and
// zip_fclose closes one opened entry.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zipCalls().zip_discard(archive); }
};
struct FileCloser {
    void operator()(zip_file_t* file) const { zipCalls().zip_fclose(file); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;
using ArchiveFile = std::unique_ptr<zip_file_t, FileCloser>;

std::string inQuotes(std::string_view name) { return "\"" + std::string(name) + "\""; }

// Picks the largest unit that divides the count exactly: 64 << 20 gives "64 MiB", 2048 gives "2
// KiB", 1536 gives "1536 bytes".
std::string sizeText(std::uint64_t bytes) {
    if (bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// What a library error says about the package.
std::string problemOf(int code, std::string_view archive) {
    // `archive` matters only for ZIP_ER_NOZIP; callers without the bytes pass an empty view, which
    // always reads as "it is not a zip file".
    switch (code) {
        case ZIP_ER_NOZIP:
            // A zip's start without its end: cut short.
            return archive.substr(0, 4) == std::string_view("PK\x03\x04", 4) ? "it is damaged or cut short"
                                                                              : "it is not a zip file";
        case ZIP_ER_ENCRNOTSUPP:
        case ZIP_ER_NOPASSWD:
        case ZIP_ER_WRONGPASSWD:
            return "it holds encrypted files";
        case ZIP_ER_MEMORY:
            return "there is not enough memory to read it";
        default:
            return "it is damaged";
    }
}

// A name that stays inside the folder it is unpacked in, on any system:
// relative, no "." or ".." or empty part, no backslash, no drive letter, no
// control character.
std::optional<std::string> unsafeName(std::string_view name) {
    // Returns the message for the first rule the name breaks, or nothing when the name is
    // acceptable.
    if (name.empty()) return "it holds a file without a name";
    if (name.front() == '/') return "it holds a file with an absolute path: " + inQuotes(name);
    if (name.find('\\') != std::string_view::npos) return "it holds a name with a backslash: " + inQuotes(name);
    // A colon as second character counts as a drive letter whatever comes first, so "a:b" is
    // refused too.
    if (name.size() >= 2 && name[1] == ':') return "it holds a name with a drive letter: " + inQuotes(name);
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) return "it holds a name with a control character";
    }
    std::string_view rest = name;
    // Only one trailing slash, the mark of a folder entry, is dropped; every part between slashes
    // is then checked, so "NAME//" and "NAME/./a" are malformed and "NAME/../x" fails on its
    // second part.
    if (rest.back() == '/') rest.remove_suffix(1);
    while (true) {
        const std::size_t slash = rest.find('/');
        const std::string_view part = rest.substr(0, slash);
        if (part == "..") return "it holds a name that leads out of its folder: " + inQuotes(name);
        if (part.empty() || part == ".") return "it holds a malformed name: " + inQuotes(name);
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return std::nullopt;
}

// One zip entry as listEntries found it; index addresses it in the archive when it is unpacked
// later.
struct Entry {
    zip_uint64_t index = 0;
    std::string name;       // as stored
    std::string inFolder;   // after "NAME/"; empty for the folder itself
    bool folder = false;
    // Zero when the library gave no compressed size.
    zip_uint64_t packedSize = 0;
};

// Counts unpacked bytes over every entry it unpacks, so one Unpacker per package makes total_ and
// the whole-package limits cover all entries together, kept or not.
class Unpacker {
public:
    // archiveSize is the packed package's size, the base of the whole-package ratio; limits is
    // held by reference and must outlive the Unpacker.
    Unpacker(zip_t* archive, std::uint64_t archiveSize, const PackageLimits& limits)
        : archive_(archive), archiveSize_(archiveSize), limits_(limits) {}

    // Unpacks one entry, counting what actually comes out; keeps the bytes
    // only when `keep` is given.
    base::Status unpack(const Entry& entry, std::string* keep) {
        ArchiveFile file(zipCalls().zip_fopen_index(archive_, entry.index, 0));
        if (!file)
            return base::Status::failure(
                problemOf(zipCalls().zip_error_code_zip(zipCalls().zip_get_error(archive_)), {}));
        std::array<char, kChunk> buffer;
        std::uint64_t count = 0;
        while (true) {
            const zip_int64_t n = zipCalls().zip_fread(file.get(), buffer.data(), buffer.size());
            if (n < 0)
                return base::Status::failure(
                    problemOf(zipCalls().zip_error_code_zip(zipCalls().zip_file_get_error(file.get())), {}));
            if (n == 0) break;
            count += static_cast<std::uint64_t>(n);
            total_ += static_cast<std::uint64_t>(n);
            // Checked in this order after each chunk: the entry's size, the total, the entry's
            // ratio, then the package's ratio.
            if (count > limits_.entryBytes) {
                return base::Status::failure(inQuotes(entry.name) + " unpacks to more than " +
                                             sizeText(limits_.entryBytes));
            }
            if (total_ > limits_.totalBytes) {
                return base::Status::failure("it unpacks to more than " + sizeText(limits_.totalBytes) + " in all");
            }
            const std::string times = std::to_string(limits_.ratio);
            // With the default limits, an entry packed into 10 KiB fails once 2 MiB has come out:
            // 2097152 / 100 = 20971 > 10240. An entry with an unknown packed size (0) fails as
            // soon as it passes the floor.
            if (count > limits_.ratioFloorBytes && count / limits_.ratio > entry.packedSize) {
                return base::Status::failure(inQuotes(entry.name) + " unpacks to over " + times +
                                             " times its packed size (a zip bomb)");
            }
            // With the default limits, a package of 102400 bytes fails once its entries together
            // reach 10240100 bytes, as 10240100 / 100 = 102401 > 102400.
            if (total_ > limits_.ratioFloorBytes && total_ / limits_.ratio > archiveSize_) {
                return base::Status::failure("it unpacks to over " + times + " times its own size (a zip bomb)");
            }
            // Appended only after every check passed, so a failing chunk is never kept; callers
            // still clear what was kept before.
            if (keep) keep->append(buffer.data(), static_cast<std::size_t>(n));
        }
        return {};
    }

private:
    zip_t* archive_;
    std::uint64_t archiveSize_;
    const PackageLimits& limits_;
    std::uint64_t total_ = 0;
};

// Looks at every entry's name, kind and method without unpacking any.
base::Status listEntries(zip_t* archive, std::vector<Entry>& entries, std::string& themeName, std::size_t maxEntries) {
    // Fills `entries` in archive order and `themeName` from the first entry's top folder, stopping
    // at the first problem with `entries` partly filled.
    const zip_int64_t count = zipCalls().zip_get_num_entries(archive, 0);
    // A negative count, the library's error, is refused here as well.
    if (count <= 0) return base::Status::failure("it is empty");
    if (static_cast<std::uint64_t>(count) > maxEntries) {
        return base::Status::failure("it holds more than " + std::to_string(maxEntries) + " files");
    }
    std::map<std::string, std::string> byFoldedName;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zipCalls().zip_stat_init(&stat);
        // ZIP_FL_ENC_RAW gives the names as stored, without conversion of their encoding, so every
        // check sees the stored bytes.
        if (zipCalls().zip_stat_index(archive, i, ZIP_FL_ENC_RAW, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)) {
            return base::Status::failure("it is damaged");
        }
        Entry entry;
        entry.index = i;
        entry.name = stat.name;
        if (std::optional<std::string> unsafe = unsafeName(entry.name)) return base::Status::failure(*unsafe);
        // Encryption and method are judged only where the library marks the field valid.
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            return base::Status::failure("it holds encrypted files: " + inQuotes(entry.name));
        }
        if ((stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method != ZIP_CM_STORE &&
            stat.comp_method != ZIP_CM_DEFLATE) {
            return base::Status::failure(inQuotes(entry.name) + " is packed in a way zip tools rarely use");
        }
        entry.packedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        entry.folder = entry.name.back() == '/';

        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Entries made on Unix carry their file mode in the high 16 bits of the external
        // attributes; a type of 0 passes as a plain file, and a directory mode marks a folder even
        // without a trailing slash.
        if (zipCalls().zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            const unsigned type = (attributes >> 16) & S_IFMT;
            if (type == S_IFLNK) return base::Status::failure("it holds a link: " + inQuotes(entry.name));
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                return base::Status::failure("it holds a device or other special file: " + inQuotes(entry.name));
            }
            if (type == S_IFDIR) entry.folder = true;
        }

        std::string path = entry.name;
        if (path.back() == '/') path.pop_back();
        const std::size_t slash = path.find('/');
        const std::string top = path.substr(0, slash);
        // Only the top folder's own entry may stand without a slash: "NAME/" passes, "readme.txt"
        // is refused.
        if (slash == std::string::npos && !entry.folder) {
            return base::Status::failure("it holds a file outside the theme's folder: " + inQuotes(entry.name));
        }
        // The first entry decides the theme's name; every later top must match it exactly, case
        // included.
        if (themeName.empty()) {
            themeName = top;
        } else if (top != themeName) {
            return base::Status::failure("it holds more than one top folder (" + inQuotes(themeName) + " and " +
                                         inQuotes(top) + ")");
        }
        // "NAME/sub/a.png" gives "sub/a.png"; "NAME/" gives "".
        entry.inFolder = slash == std::string::npos ? "" : path.substr(slash + 1);

        // Folded without the trailing slash, so "NAME/A.png" and "NAME/a.PNG" collide, and so do a
        // folder "NAME/x/" and a file "NAME/x".
        const auto [at, fresh] = byFoldedName.emplace(base::asciiLower(path), entry.name);
        if (!fresh) {
            return base::Status::failure("it holds two names that differ only in case: " + inQuotes(at->second) +
                                         " and " + inQuotes(entry.name));
        }
        entries.push_back(std::move(entry));
    }
    // The name is judged only once every entry agrees on it.
    if (base::Status named = theme::Theme::validateThemeName(themeName); !named) {
        return base::Status::failure("its folder " + inQuotes(themeName) + " is no theme name: " + named.message());
    }
    return {};
}

// Folds ASCII letters only; other bytes must match exactly.
bool sameName(std::string_view a, std::string_view b) { return base::asciiLower(a) == base::asciiLower(b); }

}  // namespace

namespace {

// The archive opened from its bytes, or the problem.
base::Status openArchive(std::string_view archive, Archive& zip) {
    // Shorter than a zip's end record: nothing a zip library need look at.
    if (archive.size() < 22) return base::Status::failure("it is not a zip file");
    // The zip calls are loaded at need; when they cannot be, `why` carries the reason.
    if (std::string why; !loadZipCalls(why)) return base::Status::failure(why);
    zip_error_t error;
    zipCalls().zip_error_init(&error);
    // With freep 0 the source reads the bytes in place without owning them, so `archive` must
    // outlive `zip`.
    zip_source_t* source = zipCalls().zip_source_buffer_create(archive.data(), archive.size(), 0, &error);
    if (!source) return base::Status::failure(problemOf(zipCalls().zip_error_code_zip(&error), archive));
    // Read only, with libzip's stricter consistency checks of the archive.
    zip.reset(zipCalls().zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip) {
        // A source that failed to open is not taken over by the library, so it is freed here; on
        // success the archive owns it and zip_discard releases it.
        zipCalls().zip_source_free(source);
        // The code is taken before the error is finalised.
        const int code = zipCalls().zip_error_code_zip(&error);
        zipCalls().zip_error_fini(&error);
        return base::Status::failure(problemOf(code, archive));
    }
    zipCalls().zip_error_fini(&error);
    return {};
}

base::Status readWhole(const std::string& path, const PackageLimits& limits, base::FileContents& file) {
    // At most totalBytes is read; a longer package is refused before any unzipping.
    file = base::readFileBytes(path, limits.totalBytes);
    if (file.status == base::ReadStatus::Missing) return base::Status::failure("there is no such file");
    if (!file.ok()) return base::Status::failure("it cannot be read");
    if (file.longer) return base::Status::failure("it is larger than all it may unpack to");
    return {};
}

}  // namespace

base::Status readPackage(std::string_view archive, PackageContents& contents, const PackageLimits& limits) {
    // Reset first, and again on failures after files were added, so a failure always leaves
    // `contents` empty.
    contents = PackageContents{};
    Archive zip;
    if (base::Status opened = openArchive(archive, zip); !opened) return opened;

    std::vector<Entry> entries;
    std::string themeName;
    if (base::Status listed = listEntries(zip.get(), entries, themeName, limits.entries); !listed) return listed;

    const std::string themeFileName = themeName + ".the";
    // The theme file must sit directly in the folder, named after it plus ".the", case ignored.
    const auto themeEntry = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
        return !e.folder && sameName(e.inFolder, themeFileName);
    });
    if (themeEntry == entries.end()) {
        return base::Status::failure("its folder " + inQuotes(themeName) + " holds no theme file " +
                                     inQuotes(themeFileName));
    }

    Unpacker unpacker(zip.get(), archive.size(), limits);
    PackageFile themeFile{themeEntry->inFolder, {}};
    // Unpacked first through the same Unpacker, so its bytes count toward the package's totals.
    if (base::Status read = unpacker.unpack(*themeEntry, &themeFile.bytes); !read) return read;
    // The size is checked before the record is decoded from the bytes.
    if (themeFile.bytes.size() != theme::kThemeFileSize) {
        return base::Status::failure("its theme file " + inQuotes(themeFile.name) + " holds " +
                                     std::to_string(themeFile.bytes.size()) + " bytes; a theme file holds 1066");
    }
    theme::ThemeFileRecord record = theme::emptyRecord();
    theme::decodeRecord(reinterpret_cast<const std::uint8_t*>(themeFile.bytes.data()), themeFile.bytes.size(), record);
    // Wanted: preview.png and every non-empty name field of the record from the second field on.
    std::vector<std::string> wanted{std::string(kPreviewName)};
    const auto fields = theme::nameFields(record);
    for (std::size_t i = 1; i < fields.size(); ++i) {
        const std::string name = theme::fieldText(fields[i], theme::kNameFieldWidth);
        if (!name.empty()) wanted.push_back(name);
    }

    contents.themeName = themeName;
    contents.files.push_back(std::move(themeFile));
    for (const Entry& entry : entries) {
        // The theme file is already kept, so it is not unpacked twice.
        if (entry.folder || entry.index == themeEntry->index) continue;
        // Only bare names directly in the folder can be named by the record.
        const bool keep = entry.inFolder.find('/') == std::string::npos &&
                          std::any_of(wanted.begin(), wanted.end(),
                                      [&](const std::string& w) { return sameName(w, entry.inFolder); });
        PackageFile file{entry.inFolder, {}};
        // Left-out files are still unpacked in full, only not kept, so the size limits and damage
        // checks apply to them too.
        if (base::Status read = unpacker.unpack(entry, keep ? &file.bytes : nullptr); !read) {
            contents = PackageContents{};
            return read;
        }
        if (keep) {
            contents.files.push_back(std::move(file));
        } else {
            // Paths inside the folder, such as "sub/a.png".
            contents.leftOut.push_back(entry.inFolder);
        }
    }
    return {};
}

base::Status readPackageFile(const std::string& path, PackageContents& contents, const PackageLimits& limits) {
    base::FileContents file;
    if (base::Status read = readWhole(path, limits, file); !read) return read;
    return readPackage(file.bytes, contents, limits);
}

// Opens and lists entries as readPackage does, so a package refused there gets no preview either;
// only the preview at the folder's top is unpacked.
base::Status readPackagePreview(std::string_view archive, std::string& png, std::uint64_t previewBytes,
                                const PackageLimits& limits) {
    png.clear();
    Archive zip;
    if (base::Status opened = openArchive(archive, zip); !opened) return opened;
    std::vector<Entry> entries;
    std::string themeName;
    if (base::Status listed = listEntries(zip.get(), entries, themeName, limits.entries); !listed) return listed;
    const auto preview = std::find_if(entries.begin(), entries.end(), [](const Entry& e) {
        return !e.folder && e.inFolder.find('/') == std::string::npos && sameName(e.inFolder, kPreviewName);
    });
    if (preview == entries.end()) return base::Status::failure("it holds no preview.png");
    PackageLimits bounded = limits;
    // A preview larger than previewBytes fails with the per-entry size message; the total and
    // ratio limits still apply.
    bounded.entryBytes = std::min<std::uint64_t>(limits.entryBytes, previewBytes);
    Unpacker unpacker(zip.get(), archive.size(), bounded);
    if (base::Status read = unpacker.unpack(*preview, &png); !read) {
        // Cleared so bytes kept before the failure are not taken for a preview.
        png.clear();
        return read;
    }
    return {};
}

base::Status readPackagePreviewFile(const std::string& path, std::string& png, std::uint64_t previewBytes,
                                    const PackageLimits& limits) {
    base::FileContents file;
    if (base::Status read = readWhole(path, limits, file); !read) return read;
    return readPackagePreview(file.bytes, png, previewBytes, limits);
}

// Points into contents.files, valid while that vector is left unchanged; null when no preview was
// kept.
const PackageFile* previewOf(const PackageContents& contents) {
    for (const PackageFile& file : contents.files) {
        if (sameName(file.name, kPreviewName)) return &file;
    }
    return nullptr;
}

}  // namespace vnk::package
