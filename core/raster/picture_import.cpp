#include "core/raster/picture_import.h"

#include "base/file_io.h"
#include "base/files.h"
#include "core/raster/frame_buffer.h"
#include "core/raster/raw_image.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace vnk::raster {

namespace {

// Far beyond any photo a phone takes; keeps a stray huge file out of memory.
constexpr std::size_t kPictureFileLimit = 256u * 1024 * 1024;
constexpr long long kMaxPicturePixels = 200'000'000;

// Straight alpha laid on black.
raster::Rgb32 onBlack(raster::Rgb32 c) {
    const unsigned a = c >> 24;
    if (a == 0xFF) return c;
    return raster::rgb(raster::redOf(c) * a / 255, raster::greenOf(c) * a / 255, raster::blueOf(c) * a / 255);
}

}  // namespace

namespace {

// The file opened and the picture's size, or `error` set.
std::optional<base::OpenedFile> openPicture(PictureCodec& codec, const std::string& path, raster::PictureSize& size,
                                            std::string& error) {
    // The kit's one reader: never opens a pipe or device. The file is read a
    // piece at a time as the codec goes, never past the length it gave.
    base::OpenedFile file = base::openFile(path);
    if (!file.ok()) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    if (file.size() > kPictureFileLimit) {
        error = path + " is too large for a picture of a theme";
        return std::nullopt;
    }
    std::string why;
    const std::optional<raster::PictureSize> found = codec.size(file, why);
    if (!found) {
        error = base::baseName(path) + " is not a picture that can be read (" + why + ")";
        return std::nullopt;
    }
    size = *found;
    if (static_cast<long long>(size.width) * size.height > kMaxPicturePixels) {
        error = base::baseName(path) + " is " + std::to_string(size.width) + " x " + std::to_string(size.height) +
                ", more than 200 megapixels; pictures up to 200 megapixels can be imported";
        return std::nullopt;
    }
    return file;
}

std::optional<raster::DecodedPicture> decodeNamed(PictureCodec& codec, const std::string& path,
                                                  const base::OpenedFile& file, const raster::DecodeRequest& request,
                                                  std::string& error) {
    std::string why;
    std::optional<raster::DecodedPicture> picture = codec.decode(file, why, request);
    if (!picture) error = base::baseName(path) + " is not a picture that can be read (" + why + ")";
    return picture;
}

}  // namespace

std::optional<raster::PictureSize> readPictureSize(PictureCodec& codec, const std::string& path,
                                                  std::string& error) {
    raster::PictureSize size;
    if (!openPicture(codec, path, size, error)) return std::nullopt;
    return size;
}

PictureImport importPictureFile(PictureCodec& codec, const std::string& path, theme::PictureKind kind,
                                PictureFit fit) {
    PictureImport result;
    std::optional<base::OpenedFile> file = openPicture(codec, path, result.size, result.error);
    if (!file) return result;
    const theme::PictureKindInfo& info = theme::pictureKindInfo(kind);
    const bool sameSize = result.size.width == info.width && result.size.height == info.height;
    if (fit == PictureFit::Exact && !sameSize) {
        result.wrongSize = true;
        return result;
    }
    // Scaling may take the picture at a smaller scale; cropping needs only the
    // part of it that the centred kind's rectangle covers, cut as rawPictureBytes
    // cuts it.
    raster::DecodeRequest request;
    if (fit == PictureFit::Scale) request.atLeast = {info.width, info.height};
    if (fit == PictureFit::Crop) {
        const int left = (result.size.width - info.width) / 2;
        const int top = (result.size.height - info.height) / 2;
        const int x = std::max(left, 0);
        const int y = std::max(top, 0);
        request.region = {x, y, std::min(left + info.width, result.size.width) - x,
                          std::min(top + info.height, result.size.height) - y};
    }
    std::optional<raster::DecodedPicture> picture = decodeNamed(codec, path, *file, request, result.error);
    file.reset();
    if (!picture) return result;
    if (!request.region.empty() &&
        (picture->width != request.region.width || picture->height != request.region.height)) {
        result.error = "cannot fit " + base::baseName(path);
        return result;
    }
    result.raw = rawPictureBytes(codec, std::move(*picture), kind, fit);
    if (!result.raw) result.error = "cannot fit " + base::baseName(path);
    return result;
}

std::string sizeMismatchText(const std::string& name, raster::PictureSize size, theme::PictureKind kind) {
    const theme::PictureKindInfo& info = theme::pictureKindInfo(kind);
    return name + " is " + std::to_string(size.width) + " x " + std::to_string(size.height) + "; a " +
           std::string(info.label) + " must be " + std::to_string(info.width) + " x " + std::to_string(info.height) +
           ".";
}

std::string sizeMismatchText(const std::string& name, const raster::DecodedPicture& picture, theme::PictureKind kind) {
    return sizeMismatchText(name, raster::PictureSize{picture.width, picture.height}, kind);
}

std::optional<std::string> rawPictureBytes(PictureCodec& codec, const raster::DecodedPicture& source,
                                           theme::PictureKind kind, PictureFit fit) {
    return rawPictureBytes(codec, raster::DecodedPicture(source), kind, fit);
}

std::optional<std::string> rawPictureBytes(PictureCodec& codec, raster::DecodedPicture&& source,
                                           theme::PictureKind kind, PictureFit fit) {
    const theme::PictureKindInfo& info = theme::pictureKindInfo(kind);
    if (source.width <= 0 || source.height <= 0) return std::nullopt;
    const bool sameSize = source.width == info.width && source.height == info.height;
    if (fit == PictureFit::Exact && !sameSize) return std::nullopt;

    // On black first: scaling then never mixes a hidden colour into its neighbours.
    raster::DecodedPicture opaque = std::move(source);
    for (raster::Rgb32& c : opaque.pixels) c = onBlack(c);
    if (fit == PictureFit::Scale && !sameSize) {
        opaque = codec.scaled(opaque, info.width, info.height);
        if (opaque.width != info.width || opaque.height != info.height) return std::nullopt;
    }
    // Centred: the offsets are zero for a picture of the right size.
    const int left = (opaque.width - info.width) / 2;
    const int top = (opaque.height - info.height) / 2;
    raster::Picture fitted(info.width, info.height);
    for (int y = 0; y < info.height; ++y) {
        for (int x = 0; x < info.width; ++x) {
            if (opaque.inside(x + left, y + top)) fitted.at(x, y) = opaque.at(x + left, y + top);
        }
    }
    return rawBytesOf(fitted);
}

raster::Surface surfaceFromRawBytes(const std::string& bytes, theme::PictureKind kind) {
    const theme::PictureKindInfo& info = theme::pictureKindInfo(kind);
    raster::Surface surface(info.width, info.height);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < info.pixelCount() && (i + 1) * 3 <= bytes.size(); ++i, in += 3) {
        surface.pixels[i] = raster::rgb(in[0], in[1], in[2]);
    }
    return surface;
}

}  // namespace vnk::raster
