/*
 * Decodes a non-interlaced PNG one row at a time through libpng, reading its bytes from a
 * PictureSource by offset. libpng's read and error callbacks both reach one Reading record:
 * readBytes advances its offset, and failed stores the message there before jumping back to the
 * setjmp point in decodePngRows, which turns it into the error string. Each row is widened to
 * 32-bit BGRA and brought to sRGB from the colour space the chunks declare. It is then either
 * copied into the region's picture or fed to a RowScaler. PngHandles frees libpng's structures on
 * every return, including one after a jump.
 */
#include "platform/image_io/png_rows.h"

#include "core/raster/row_scaler.h"
#include "platform/image_io/srgb_rows.h"

#include <QByteArray>
#include <QPointF>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace vnk::image_io {

namespace {

// What libpng's callbacks reach: the bytes and where the reading stands.
struct Reading {
    // Set before libpng reads anything, since readBytes dereferences it.
    const PictureSource* source = nullptr;
    // Where the next read starts; it is advanced only after a read that returned every byte asked
    // for.
    std::uint64_t offset = 0;
    // Zeroed here, and strncpy writes at most 199 bytes, so the last byte stays zero and the text
    // always ends.
    char message[200] = {};
};

// libpng asks for exactly `length` bytes. A short read, the end of the source (0) or a failed read
// (-1) raises an error, which goes to `failed` and never comes back here.
void readBytes(png_structp png, png_bytep into, png_size_t length) {
    auto* reading = static_cast<Reading*>(png_get_io_ptr(png));
    const long long got = reading->source->readAt(reading->offset, into, length);
    if (got != static_cast<long long>(length)) png_error(png, "the file is cut short or damaged");
    reading->offset += length;
}

// libpng's error handler must not return; png_longjmp goes back to the setjmp in decodePngRows
// with the message already kept.
void failed(png_structp png, png_const_charp message) {
    auto* reading = static_cast<Reading*>(png_get_error_ptr(png));
    std::strncpy(reading->message, message, sizeof reading->message - 1);
    png_longjmp(png, 1);
}

// Warnings are dropped, so minor chunk problems do not stop a decode.
void warned(png_structp, png_const_charp) {}

// Frees libpng's structures however the reading ends.
struct PngHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    // The info pointer is passed only when one was made.
    ~PngHandles() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// The colour space the chunks declare: a profile first, then sRGB, then
// gamma with its chromaticities; none of them: sRGB.
QColorSpace declaredSpace(png_structp png, png_infop info) {
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 length = 0;
    // An embedded profile wins over every other chunk. A profile Qt cannot read gives an invalid
    // space, which transformToSrgb treats as sRGB.
    if (png_get_iCCP(png, info, &name, &compression, &profile, &length) && profile && length > 0) {
        return QColorSpace::fromIccProfile(QByteArray(reinterpret_cast<const char*>(profile), length));
    }
    int intent = 0;
    // A default QColorSpace is invalid, so an sRGB chunk leads to no transform at all.
    if (png_get_sRGB(png, info, &intent)) return QColorSpace();
    double fileGamma = 0;
    if (!png_get_gAMA(png, info, &fileGamma) || fileGamma <= 0) return QColorSpace();
    // gAMA holds the encoding exponent and Qt wants the decoding one: a file gamma of 0.45455
    // gives 2.2.
    const auto gamma = static_cast<float>(1 / fileGamma);
    double wx, wy, rx, ry, gx, gy, bx, by;
    // Chromaticities are used only together with a gamma. A set Qt rejects falls back to sRGB
    // primaries with the file's gamma.
    if (png_get_cHRM(png, info, &wx, &wy, &rx, &ry, &gx, &gy, &bx, &by)) {
        const QColorSpace space(QPointF(wx, wy), QPointF(rx, ry), QPointF(gx, gy), QPointF(bx, by),
                                QColorSpace::TransferFunction::Gamma, gamma);
        if (space.isValid()) return space;
    }
    return QColorSpace(QColorSpace::Primaries::SRgb, gamma);
}

}  // namespace

bool pngStoresRows(const PictureSource& source) {
    // The signature, then IHDR: its interlace method is the 13th byte of its data.
    unsigned char head[29] = {};
    // The signature takes 8 bytes, IHDR's length 4 and its type 4, and its 13 data bytes follow at
    // 16 to 28. A source shorter than 29 bytes counts as not stored by rows.
    return source.readAt(0, head, sizeof head) == static_cast<long long>(sizeof head) &&
           std::memcmp(head, "\x89PNG\r\n\x1a\n", 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0 && head[28] == 0;
}

std::optional<raster::DecodedPicture> decodePngRows(const PictureSource& source, const raster::DecodeRequest& request,
                                                    std::string& error) {
    // Everything the reading holds is made before setjmp, so a jump back
    // from libpng skips no destructor.
    Reading reading;
    reading.source = &source;
    PngHandles handles;
    std::vector<raster::Rgb32> row;
    std::optional<raster::RowScaler> scaler;
    raster::DecodedPicture picture;
    std::optional<QColorTransform> toSrgb;
    raster::PictureRect region = request.region;

    // `reading` is also the error pointer, so `failed` can store the message in it.
    handles.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, failed, warned);
    if (!handles.png) {
        error = "out of memory";
        return std::nullopt;
    }
    handles.info = png_create_info_struct(handles.png);
    if (!handles.info) {
        error = "out of memory";
        return std::nullopt;
    }
    // Nonzero when `failed` jumps back. Every libpng error after this point lands here, including
    // the png_error calls below.
    if (setjmp(png_jmpbuf(handles.png))) {
        error = reading.message[0] ? reading.message : "the picture cannot be read";
        return std::nullopt;
    }
    png_set_read_fn(handles.png, &reading, readBytes);
    png_read_info(handles.png, handles.info);
    const int width = static_cast<int>(png_get_image_width(handles.png, handles.info));
    const int height = static_cast<int>(png_get_image_height(handles.png, handles.info));
    // Interlaced rows cannot be read one pass at a time. pngStoresRows lets a caller find this out
    // beforehand.
    if (png_get_interlace_type(handles.png, handles.info) != PNG_INTERLACE_NONE) png_error(handles.png, "interlaced");

    // 32-bit colour as the kit holds it: 0xAARRGGBB is B, G, R, A in memory.
    png_set_expand(handles.png);
    // 16-bit samples become 8-bit, grey becomes RGB, the order becomes BGR, and an opaque alpha is
    // added where none is stored. All of these must be set before png_read_update_info.
    png_set_scale_16(handles.png);
    png_set_gray_to_rgb(handles.png);
    png_set_bgr(handles.png);
    png_set_filler(handles.png, 0xFF, PNG_FILLER_AFTER);
    png_read_update_info(handles.png, handles.info);
    // `row` holds `width` pixels of 4 bytes each, so any other layout would overrun it.
    if (png_get_rowbytes(handles.png, handles.info) != static_cast<png_size_t>(width) * 4) {
        png_error(handles.png, "unexpected row layout");
    }
    toSrgb = transformToSrgb(declaredSpace(handles.png, handles.info));

    // An empty region asks for the whole picture.
    if (region.empty()) region = {0, 0, width, height};
    if (region.x < 0 || region.y < 0 || region.x + region.width > width || region.y + region.height > height) {
        png_error(handles.png, "the region lies outside the picture");
    }
    row.resize(static_cast<std::size_t>(width));
    // Scaling needs both sizes positive; otherwise the region is copied at its own size.
    const bool scaled = request.scaleTo.width > 0 && request.scaleTo.height > 0;
    if (scaled) {
        scaler.emplace(region.width, region.height, request.scaleTo.width, request.scaleTo.height);
    } else {
        picture = raster::DecodedPicture(region.width, region.height, raster::kNone);
    }
    // Rows below the region are never decoded.
    for (int y = 0; y < region.y + region.height; ++y) {
        // libpng reads rows only in order, so rows above the region are still decoded and then
        // dropped. For example, with y 100 and height 50, rows 0 to 149 are read and the first 100
        // are discarded.
        png_read_row(handles.png, reinterpret_cast<png_bytep>(row.data()), nullptr);
        if (y < region.y) continue;
        raster::Rgb32* part = row.data() + region.x;
        // Only the region's columns are converted, one row at a time.
        if (toSrgb) applyToRows(*toSrgb, part, region.width, 1);
        if (scaled) {
            scaler->addRow(part);
        } else {
            // Row y lands at (y - region.y) * region.width.
            std::memcpy(&picture.pixels[static_cast<std::size_t>(y - region.y) * region.width], part,
                        static_cast<std::size_t>(region.width) * sizeof(raster::Rgb32));
        }
    }
    if (scaled) return scaler->result();
    return picture;
}

}  // namespace vnk::image_io
