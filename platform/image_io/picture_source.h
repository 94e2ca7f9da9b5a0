#pragma once

#include "base/file_io.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vnk::image_io {

// Where a picture's bytes are read from: bytes held in memory, or a file the
// kit's reader opened, read a piece at a time and never past its length.
class PictureSource {
public:
    explicit PictureSource(std::string_view bytes) : bytes_(bytes) {}
    explicit PictureSource(const base::OpenedFile& file) : file_(&file) {}

    std::uint64_t size() const { return file_ ? file_->size() : bytes_.size(); }
    // Up to `room` bytes from `offset`, fewer at the end; -1 when the read fails.
    long long readAt(std::uint64_t offset, void* into, std::size_t room) const {
        if (file_) return file_->readAt(offset, into, room);
        if (offset >= bytes_.size()) return 0;
        const std::size_t n = std::min<std::size_t>(room, bytes_.size() - offset);
        std::memcpy(into, bytes_.data() + offset, n);
        return static_cast<long long>(n);
    }
    const base::OpenedFile* file() const { return file_; }
    std::string_view bytes() const { return bytes_; }

private:
    std::string_view bytes_;
    const base::OpenedFile* file_ = nullptr;
};

}  // namespace vnk::image_io
