#include "apps/themekit/thumbnail_command.h"

#include "apps/themekit/png_writer.h"
#include "apps/themekit/themekit_commands.h"
#include "base/file_io.h"
#include "base/process_bounds.h"
#include "core/package/package_reader.h"
#include "core/raster/frame_buffer.h"
#include "platform/image_io/qt_picture_codec.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace vnk::themekit {

namespace {

// The largest thumbnail the desktop asks for (xx-large) is 1024.
constexpr int kLargestSize = 1024;

// A file manager asks for a thumbnail of every file it shows, from anywhere:
// what one may take, whatever the file holds.
constexpr std::size_t kThumbnailMemory = 512u << 20;  // address space, the package's bytes included
constexpr int kThumbnailSeconds = 5;
// The packer's previews are 640 x 480 PNGs of a few hundred KB.
constexpr std::uint64_t kPreviewBytes = 8u << 20;

// Whether the file starts as a zip archive does (a theme file never can: it
// starts with a name).
bool looksLikeZip(const std::string& path) {
    char start[4] = {};
    const base::FileRead read = base::readFileStart(path, start, sizeof start);
    return read.ok() && read.size == sizeof start && start[0] == 'P' && start[1] == 'K' && start[2] == 3 &&
           start[3] == 4;
}

std::optional<int> sizeNamed(const std::string& text) {
    int size = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    if (error != std::errc() || end != text.data() + text.size() || size < 1 || size > kLargestSize) {
        return std::nullopt;
    }
    return size;
}

raster::DecodedPicture pictureOf(const raster::Surface& surface) {
    return raster::DecodedPicture{surface.width, surface.height, surface.pixels};
}

// Whole-number enlargements keep the game's square pixels; any other size is scaled smoothly.
raster::Surface scaledToFit(raster::PictureCodec& codec, const raster::DecodedPicture& picture, int size) {
    const int longer = std::max(picture.width, picture.height);
    const auto side = [&](int length) {
        return std::max(1, static_cast<int>((static_cast<long long>(length) * size + longer / 2) / longer));
    };
    const int width = side(picture.width);
    const int height = side(picture.height);
    raster::Surface result(width, height);
    if (size % longer == 0) {
        const int scale = size / longer;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                result.at(x, y) = picture.pixels[static_cast<std::size_t>(y / scale) * picture.width + x / scale];
            }
        }
        return result;
    }
    result.pixels = codec.scaled(picture, width, height).pixels;
    return result;
}

bool writeThumbnail(raster::PictureCodec& codec, const raster::DecodedPicture& picture, int size,
                    const std::string& output, std::FILE* err) {
    if (writePng(codec, scaledToFit(codec, picture, size), output)) return true;
    std::fprintf(err, "themekit: cannot write %s%s\n", output.c_str(), base::writeFailureCause().c_str());
    return false;
}

}  // namespace

void boundThumbnailProcess() {
    base::boundMemoryFromNow(kThumbnailMemory);
    base::boundProcessorTimeFromNow(kThumbnailSeconds);
    base::leaveNoCoreFile();
}

int runThumbnail(const std::string& input, const std::string& output, const std::string& sizeText,
                 const std::string& gameFolder, std::FILE* err) {
    const std::optional<int> size = sizeNamed(sizeText);
    if (!size) {
        std::fprintf(err, "themekit: the size must be a whole number from 1 to %d, not %s\n", kLargestSize,
                     sizeText.c_str());
        return kExitUsage;
    }
    image_io::QtPictureCodec codec(image_io::kPreviewBounds);
    if (looksLikeZip(input)) {
        // Only the preview is unpacked, and only a PNG of a few megapixels decoded.
        std::string png;
        if (const base::Status read = package::readPackagePreviewFile(input, png, kPreviewBytes); !read) {
            std::fprintf(err, "themekit: %s: %s\n", input.c_str(), read.message().c_str());
            return kExitFailed;
        }
        std::string error;
        const std::optional<raster::DecodedPicture> picture = codec.decode(png, error);
        if (!picture || picture->width <= 0 || picture->height <= 0) {
            std::fprintf(err, "themekit: preview.png of %s: %s\n", input.c_str(), error.c_str());
            return kExitFailed;
        }
        return writeThumbnail(codec, *picture, *size, output, err) ? kExitOk : kExitFailed;
    }
    // A theme whose pictures cannot be read (a file manager that shows the
    // file alone, in a sandbox) gets no thumbnail: the file type's icon says
    // more than the game's text on black.
    return renderTheme(input, gameFolder, RenderFailures::Pictures, err, [&](const raster::FrameBuffer& frame) {
        return writeThumbnail(codec, pictureOf(frame.surface()), *size, output, err);
    });
}

}  // namespace vnk::themekit
