/*
 * Turns a picture file, or a picture already decoded, into a theme kind's .raw bytes, and reads
 * such bytes back. planFit works out which rectangle of the upright picture is kept and where, at
 * what size, it lands in the kind's picture. importPictureFile hands that plan to the codec as a
 * DecodeRequest, so only that much is decoded. rawPictureBytes scales an already decoded picture
 * through RowScaler instead. Both lay the result with placed on the bars' colour or black and pass
 * it to rawBytesOf.
 */
#include "core/raster/picture_import.h"

#include "base/file_io.h"
#include "base/files.h"
#include "core/raster/frame_buffer.h"
#include "core/raster/raw_image.h"
#include "core/raster/row_scaler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace vnk::raster {

namespace {

// Far beyond any photo a phone takes; keeps a stray huge file out of memory.
constexpr std::size_t kPictureFileLimit = 256u * 1024 * 1024;
constexpr long long kMaxPicturePixels = 200'000'000;

// n / d rounded to the nearest whole number, halves up, for positive inputs: rounded(7, 2) is (14
// + 2) / 4 = 4.
long long rounded(long long numerator, long long denominator) { return (2 * numerator + denominator) / (2 * denominator); }

// The kind's picture: `part` laid at `at`, the rest `around`.
raster::Picture placed(const raster::Picture& part, const PictureRect& at, PictureSize kind, raster::Rgb32 around) {
    raster::Picture fitted(kind.width, kind.height, around);
    // Copies no more than both `part` and `at` span, and drops pixels that would land outside the
    // kind's picture, so a part larger than its target is cut rather than written past the end.
    for (int y = 0; y < part.height && y < at.height; ++y) {
        for (int x = 0; x < part.width && x < at.width; ++x) {
            if (fitted.inside(at.x + x, at.y + y)) fitted.at(at.x + x, at.y + y) = part.at(x, y);
        }
    }
    return fitted;
}

PictureSize sizeOf(theme::PictureKind kind) {
    const theme::PictureKindInfo& info = theme::pictureKindInfo(kind);
    return {info.width, info.height};
}

// The colour around what a fit lays down: the bars for Fit, else black.
raster::Rgb32 aroundColour(PictureFit fit, raster::Rgb32 bars) {
    // The alpha byte is forced to FF, so the bars are opaque whatever alpha `bars` carries.
    return fit == PictureFit::Fit ? (bars | 0xFF000000u) : raster::kBlack;
}

}  // namespace

std::optional<PictureFit> pictureFitNamed(std::string_view word) {
    if (word == "fit") return PictureFit::Fit;
    if (word == "fill") return PictureFit::Fill;
    if (word == "stretch" || word == "scale") return PictureFit::Stretch;
    if (word == "crop") return PictureFit::Crop;
    return std::nullopt;
}

FitPlan planFit(PictureSize picture, PictureSize kind, PictureFit fit) {
    const long long w = picture.width, h = picture.height, W = kind.width, H = kind.height;
    const PictureRect whole{0, 0, picture.width, picture.height};
    const PictureRect all{0, 0, kind.width, kind.height};
    // Compared as w / h against W / H, in whole numbers.
    const bool wider = w * H >= h * W;
    switch (fit) {
    case PictureFit::Fit: {
        // The wider side meets the kind's edge and the other is scaled in proportion, at least 1,
        // then centred. A 640 x 360 picture in 320 x 240 is wider (640 * 240 >= 360 * 320), so th
        // = rounded(115200, 640) = 180 and the target is {0, 30, 320, 180}.
        const int tw = wider ? kind.width : static_cast<int>(std::max(1LL, rounded(w * H, h)));
        const int th = wider ? static_cast<int>(std::max(1LL, rounded(h * W, w))) : kind.height;
        return {whole, {(kind.width - tw) / 2, (kind.height - th) / 2, tw, th}};
    }
    case PictureFit::Fill: {
        // The picture's longer side is cut to the kind's proportions, clamped to 1 up to its own
        // length, centred, and then scaled over the whole kind. For 640 x 360 into 320 x 240, sw =
        // rounded(360 * 320, 240) = 480, so the source is {80, 0, 480, 360}.
        const int sw = wider ? static_cast<int>(std::clamp(rounded(h * W, H), 1LL, w)) : picture.width;
        const int sh = wider ? picture.height : static_cast<int>(std::clamp(rounded(w * H, W), 1LL, h));
        return {{(picture.width - sw) / 2, (picture.height - sh) / 2, sw, sh}, all};
    }
    case PictureFit::Crop: {
        // Centred: the offsets are zero for a picture of the right size.
        const int left = (picture.width - kind.width) / 2;
        const int top = (picture.height - kind.height) / 2;
        // A negative offset means the picture is the smaller one on that side, so the source
        // starts at 0 and the target moves in by the same amount. For 200 x 100 into 320 x 240,
        // left is -60 and top is -70, giving source {0, 0, 200, 100} and target {60, 70, 200,
        // 100}.
        const int x = std::max(left, 0);
        const int y = std::max(top, 0);
        const int cw = std::min(left + kind.width, picture.width) - x;
        const int ch = std::min(top + kind.height, picture.height) - y;
        return {{x, y, cw, ch}, {x - left, y - top, cw, ch}};
    }
    // Both scale the whole picture to the whole kind; the callers here let Exact through only when
    // the sizes already agree.
    case PictureFit::Exact:
    case PictureFit::Stretch: break;
    }
    return {whole, all};
}

theme::PictureKind nearestKind(PictureSize picture) {
    // A kind of exactly the picture's size wins outright, before any proportions are compared.
    for (const theme::PictureKindInfo& info : theme::kPictureKinds) {
        if (info.width == picture.width && info.height == picture.height) return info.kind;
    }
    theme::PictureKind nearest = theme::PictureKind::Background;
    // A picture with no area has no proportions to compare, so it falls back to Background.
    if (picture.width <= 0 || picture.height <= 0) return nearest;
    // Proportions compared by the logarithm of width over height: twice as
    // wide is as far as twice as tall.
    const double shape = std::log(static_cast<double>(picture.width) / picture.height);
    double best = 0;
    bool first = true;
    for (const theme::PictureKindInfo& info : theme::kPictureKinds) {
        const double distance = std::abs(shape - std::log(static_cast<double>(info.width) / info.height));
        // Only a strictly nearer kind replaces the best, so on a tie the kind listed first stays.
        if (first || distance < best) nearest = info.kind, best = distance, first = false;
    }
    return nearest;
}

namespace {

// The file opened and the picture's size, or `error` set.
std::optional<base::OpenedFile> openPicture(PictureCodec& codec, const std::string& path, raster::PictureSize& size,
                                            std::string& error) {
    // The kit's one reader: never opens a pipe or device. The file is read a
    // piece at a time as the codec goes, never past the length it gave.
    base::OpenedFile file = base::openFile(path);
    // The checks run from cheapest to costliest: opening the file, its byte length, its header
    // through the codec, then the pixel count. A file is therefore refused before anything is
    // decoded.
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
    // Multiplied in long long, because two int sides of some tens of thousands would overflow int.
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
    // The opened file is dropped at once; only the size from the header is kept.
    if (!openPicture(codec, path, size, error)) return std::nullopt;
    return size;
}

PictureImport importPictureFile(PictureCodec& codec, const std::string& path, theme::PictureKind kind,
                                PictureFit fit, raster::Rgb32 bars) {
    PictureImport result;
    // result.size is filled as soon as the header is read, so the caller still has it when a later
    // step fails.
    std::optional<base::OpenedFile> file = openPicture(codec, path, result.size, result.error);
    if (!file) return result;
    const PictureSize kindSize = sizeOf(kind);
    const bool sameSize = result.size.width == kindSize.width && result.size.height == kindSize.height;
    // This is refused before decoding, and `error` stays empty because wrongSize carries the
    // reason.
    if (fit == PictureFit::Exact && !sameSize) {
        result.wrongSize = true;
        return result;
    }
    // The codec decodes only the part the fit keeps, made to the size it
    // takes, at a smaller scale or row by row where the format allows.
    const FitPlan plan = planFit(result.size, kindSize, fit);
    raster::DecodeRequest request;
    // A region covering the whole picture is left empty, as for Fit, Stretch or a Crop of a
    // smaller picture, so the codec makes no cut.
    if (plan.source.width != result.size.width || plan.source.height != result.size.height) {
        request.region = plan.source;
    }
    request.scaleTo = {plan.target.width, plan.target.height};
    std::optional<raster::DecodedPicture> picture = decodeNamed(codec, path, *file, request, result.error);
    file.reset();
    if (!picture) return result;
    // A codec that did not honour scaleTo would hand back another size, which placed would cut or
    // leave gaps in; that is refused here instead.
    if (picture->width != plan.target.width || picture->height != plan.target.height) {
        result.error = "cannot fit " + base::baseName(path);
        return result;
    }
    result.raw = rawBytesOf(placed(*picture, plan.target, kindSize, aroundColour(fit, bars)));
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

std::optional<std::string> rawPictureBytes(const raster::DecodedPicture& source, theme::PictureKind kind,
                                           PictureFit fit, raster::Rgb32 bars) {
    const PictureSize kindSize = sizeOf(kind);
    // An empty picture gives nothing before any plan is made, since planFit divides by its sides.
    if (source.width <= 0 || source.height <= 0) return std::nullopt;
    const bool sameSize = source.width == kindSize.width && source.height == kindSize.height;
    if (fit == PictureFit::Exact && !sameSize) return std::nullopt;
    const FitPlan plan = planFit({source.width, source.height}, kindSize, fit);
    raster::RowScaler scaler(plan.source.width, plan.source.height, plan.target.width, plan.target.height);
    for (int y = 0; y < plan.source.height; ++y) {
        // Each row handed in starts at the source rectangle's left edge, and the rows go to the
        // scaler top first, one for each row of the rectangle.
        scaler.addRow(&source.pixels[static_cast<std::size_t>(plan.source.y + y) * source.width + plan.source.x]);
    }
    return rawBytesOf(placed(scaler.result(), plan.target, kindSize, aroundColour(fit, bars)));
}

raster::Surface surfaceFromRawBytes(const std::string& bytes, theme::PictureKind kind) {
    const theme::PictureKindInfo& info = theme::pictureKindInfo(kind);
    raster::Surface surface(info.width, info.height);
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    // Three bytes, red, green and blue, make each pixel. The loop stops at the kind's pixel count
    // or at the last whole triple, so short bytes leave the remaining pixels black and extra bytes
    // are ignored.
    for (std::size_t i = 0; i < info.pixelCount() && (i + 1) * 3 <= bytes.size(); ++i, in += 3) {
        surface.pixels[i] = raster::rgb(in[0], in[1], in[2]);
    }
    return surface;
}

}  // namespace vnk::raster
