/*
 * Reads theme packages, which are zip archives, with libzip. looksLikeZip checks the four-byte
 * local file header signature. packagePreview opens the file itself, hands it to libzip, and
 * returns preview.png's bytes up to kLargestPackagePreview, with a message in error when it fails.
 * Ownership passes step by step: the descriptor to the FILE, the FILE to the zip source, the
 * source to the archive. The archive and the entry are closed by their unique_ptr deleters.
 */
#include "apps/themekit/package_preview.h"

#include "platform/system/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <memory>

namespace vnk::themekit {

namespace {

struct ArchiveCloser {
    // zip_discard closes the archive without writing anything back, which suits an archive opened
    // read-only.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

std::string zipErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

bool looksLikeZip(const std::string& path) {
    char start[4] = {};
    const platform::FileRead read = platform::readFileStart(path, start, sizeof start);
    // A file shorter than four bytes is not a zip. "PK" followed by bytes 3 and 4 is the zip local
    // file header signature.
    return read.ok() && read.size == sizeof start && start[0] == 'P' && start[1] == 'K' && start[2] == 3 &&
           start[3] == 4;
}

std::optional<std::string> packagePreview(const std::string& path, std::string& error) {
    // Opened here, never waiting and only as a regular file, then handed to the archive reader.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    // O_NONBLOCK keeps open from hanging on a FIFO, and the S_ISREG test then refuses FIFOs,
    // devices and folders.
    if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (fd >= 0) ::close(fd);
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        ::close(fd);
        error = "cannot read " + path;
        return std::nullopt;
    }
    zip_error_t sourceError;
    zip_error_init(&sourceError);
    zip_source_t* source = zip_source_filep_create(file, 0, -1, &sourceError);
    if (!source) {
        // No source was made, so the FILE is still this function's to close.
        std::fclose(file);
        error = path + ": " + zip_error_strerror(&sourceError);
        zip_error_fini(&sourceError);
        return std::nullopt;
    }
    zip_error_fini(&sourceError);
    zip_error_t openError;
    zip_error_init(&openError);
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &openError));
    if (!archive) {
        // When opening fails, libzip leaves the source with the caller. Freeing it also closes the
        // FILE.
        zip_source_free(source);
        error = path + ": " + zip_error_strerror(&openError);
        zip_error_fini(&openError);
        return std::nullopt;
    }
    zip_error_fini(&openError);

    // ZIP_FL_NOCASE lets an entry spelled PREVIEW.PNG match too.
    const zip_int64_t index = zip_name_locate(archive.get(), "preview.png", ZIP_FL_NOCASE);
    zip_stat_t entry;
    zip_stat_init(&entry);
    if (index < 0 || zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &entry) != 0 ||
        !(entry.valid & ZIP_STAT_SIZE)) {
        error = path + " holds no preview.png";
        return std::nullopt;
    }
    if (entry.size > kLargestPackagePreview) {
        error = path + ": preview.png is too large";
        return std::nullopt;
    }
    std::unique_ptr<zip_file_t, EntryCloser> picture(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!picture) {
        error = path + ": " + zipErrorText(zip_error_code_zip(zip_get_error(archive.get())));
        return std::nullopt;
    }
    // One byte more than the entry says it holds tells a lying size apart.
    std::string bytes(static_cast<std::size_t>(entry.size) + 1, '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // zip_fread may return fewer bytes than asked, so the loop goes on until the entry ends or
        // the extra byte is filled.
        const zip_int64_t got = zip_fread(picture.get(), bytes.data() + done, bytes.size() - done);
        if (got < 0) {
            error = path + ": preview.png cannot be read";
            return std::nullopt;
        }
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    // For example, if the entry claims 1000 bytes, reading 1001 shows the size is false and fails,
    // and reading 999 shows it is short and fails too.
    if (done != entry.size) {
        error = path + ": preview.png cannot be read";
        return std::nullopt;
    }
    bytes.resize(done);
    return bytes;
}

}  // namespace vnk::themekit
