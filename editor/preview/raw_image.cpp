#include "editor/preview/raw_image.h"

#include "editor/preview/frame_buffer.h"
#include "platform/error_box.h"
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <utility>

namespace vnk::editor {

namespace {

constexpr std::size_t kFramePixels = static_cast<std::size_t>(FrameBuffer::kWidth) * FrameBuffer::kHeight;

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    FileHandle& operator=(FileHandle&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads until `size` bytes are in or the file ends; gives the count, or -1 on an error.
long long readFully(int fd, unsigned char* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, buffer + done, size - done);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            return -1;
        }
        done += static_cast<std::size_t>(got);
    }
    return static_cast<long long>(done);
}

bool showCannotOpen(const std::string& path) {
    platform::showErrorFormat("Error: Cannot open file %s", path.c_str());
    return false;
}

bool showInvalidSize() {
    platform::showError("Error: Invalid file size");
    return false;
}

}  // namespace

// Written for the vectoriser: wider vector units where the processor has them.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v4", "avx2", "default")))
#endif
void pixelsFromRgb(const unsigned char* __restrict rgb, Pixel16* __restrict out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) out[i] = pixelFromRgb(rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]);
}

bool readRawImage(Pixel16* destination, const std::string& path, std::size_t pixelCount) {
    // The path as written first; only a name not there as written is resolved
    // without regard to case, which saves a look-up before every open.
    FileHandle file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        const std::optional<std::string> resolved = platform::resolveExisting(path);
        if (!resolved) return showCannotOpen(path);
        file = FileHandle(::open(resolved->c_str(), O_RDONLY | O_CLOEXEC));
    }
    if (file.get() < 0) return showCannotOpen(path);
    struct stat st {};
    if (::fstat(file.get(), &st) != 0 || S_ISDIR(st.st_mode)) return showCannotOpen(path);

    const std::size_t expected = pixelCount * 3;
    // A regular file's length settles the size rule before anything is read,
    // so only other files need a byte of room to tell a longer one from an exact one.
    const bool regular = S_ISREG(st.st_mode);
    if (regular && static_cast<std::size_t>(st.st_size) != expected) return showInvalidSize();
    const std::size_t room = regular ? expected : expected + 1;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[room]);
    const long long got = readFully(file.get(), bytes.get(), room);
    if (got < 0) return showCannotOpen(path);
    if (static_cast<std::size_t>(got) != expected) return showInvalidSize();

    // Nothing can fail from here on, so the caller's picture changes only now.
    pixelsFromRgb(bytes.get(), destination, pixelCount);
    return true;
}

void writeRawFrame(const Pixel16* pixels, const std::string& path) {
    const std::optional<std::string> target = platform::resolveForCreate(path);
    if (!target) return;
    std::FILE* file = std::fopen(target->c_str(), "wb");
    if (!file) return;
    std::unique_ptr<unsigned char[]> bytes(new unsigned char[kFramePixels * 3]);
    unsigned char* out = bytes.get();
    for (std::size_t i = 0; i < kFramePixels; ++i, out += 3) rgbFromPixel(pixels[i], out);
    std::fwrite(bytes.get(), 1, kFramePixels * 3, file);
    std::fclose(file);
}

}  // namespace vnk::editor
