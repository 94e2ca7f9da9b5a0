#include "platform/image_io/qt_picture_codec.h"

#include "base/large_buffer.h"
#include "core/raster/row_scaler.h"
#include "platform/image_io/picture_ends.h"
#include "platform/image_io/picture_source.h"
#include "platform/image_io/png_rows.h"
#include "platform/image_io/qt_surface_image.h"
#include "platform/image_io/srgb_rows.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>

namespace vnk::image_io {

namespace {

// The kit's pixels as Qt sees them, without a copy: RGB32 when every pixel is
// opaque (0xffRRGGBB, the same words), else a copy made premultiplied.
QImage scalableImage(const raster::DecodedPicture& picture) {
    const auto* bits = reinterpret_cast<const uchar*>(picture.pixels.data());
    const qsizetype bytesPerLine = static_cast<qsizetype>(picture.width) * 4;
    for (const raster::Rgb32 c : picture.pixels) {
        if (raster::alphaOf(c) != 0xFF) {
            return QImage(bits, picture.width, picture.height, bytesPerLine, QImage::Format_ARGB32)
                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
    }
    return QImage(bits, picture.width, picture.height, bytesPerLine, QImage::Format_RGB32);
}

// A picture of that size, all see-through, its pages readied before they are touched.
raster::DecodedPicture blankPicture(int width, int height) {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    raster::DecodedPicture picture;
    picture.width = width;
    picture.height = height;
    picture.pixels.reserve(count);
    base::prepareLargeBuffer(picture.pixels.data(), count * sizeof(raster::Rgb32));
    picture.pixels.resize(count, raster::kNone);
    return picture;
}

raster::DecodedPicture fromImage(const QImage& source) {
    // RGB32 holds the same words as ARGB32 with alpha FF, which the copy sets.
    const bool opaque = source.format() == QImage::Format_RGB32;
    const QImage image =
        opaque || source.format() == QImage::Format_ARGB32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    raster::DecodedPicture picture = blankPicture(image.width(), image.height());
    for (int y = 0; y < picture.height; ++y) {
        const auto* in = reinterpret_cast<const raster::Rgb32*>(image.constScanLine(y));
        raster::Rgb32* out = &picture.pixels[static_cast<std::size_t>(y) * picture.width];
        if (opaque) {
            for (int x = 0; x < picture.width; ++x) out[x] = in[x] | 0xFF000000u;
        } else {
            std::memcpy(out, in, static_cast<std::size_t>(picture.width) * sizeof(raster::Rgb32));
        }
    }
    return picture;
}

// The rectangle `cut` of the picture.
raster::DecodedPicture cutOut(const raster::DecodedPicture& picture, const QRect& cut) {
    raster::DecodedPicture part = blankPicture(cut.width(), cut.height());
    for (int y = 0; y < cut.height(); ++y) {
        const raster::Rgb32* from = &picture.pixels[static_cast<std::size_t>(cut.y() + y) * picture.width + cut.x()];
        std::copy(from, from + cut.width(), &part.pixels[static_cast<std::size_t>(y) * cut.width()]);
    }
    return part;
}

// Reads the picture straight into the kit's pixels when Qt gives it as 32-bit
// colour of the size expected, so that a large one is never held twice; else
// through a QImage of Qt's own. Its colours are brought to sRGB. Nothing when
// it cannot be read.
std::optional<raster::DecodedPicture> readPicture(QImageReader& reader, QSize expected) {
    const QImage::Format format = reader.imageFormat();
    if (expected.isValid() && reader.transformation() == QImageIOHandler::TransformationNone &&
        (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)) {
        raster::DecodedPicture picture = blankPicture(expected.width(), expected.height());
        auto* bits = reinterpret_cast<uchar*>(picture.pixels.data());
        QImage target(bits, expected.width(), expected.height(), static_cast<qsizetype>(expected.width()) * 4, format);
        if (!reader.read(&target)) return std::nullopt;
        if (target.constBits() != bits || target.size() != expected || target.format() != format) {
            target.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
            return fromImage(target);
        }
        if (format == QImage::Format_RGB32) {
            for (raster::Rgb32& c : picture.pixels) c |= 0xFF000000u;
        }
        if (const std::optional<QColorTransform> toSrgb = transformToSrgb(target.colorSpace())) {
            applyToRows(*toSrgb, picture.pixels.data(), picture.width, picture.height);
        }
        return picture;
    }
    QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    if (transformToSrgb(image.colorSpace())) image.convertToColorSpace(QColorSpace(QColorSpace::SRgb));
    return fromImage(image);
}

bool turnsSideways(QImageIOHandler::Transformations t) {
    return t.testFlag(QImageIOHandler::TransformationRotate90);
}

// The rectangle of the stored picture that turning it upright makes `upright`.
// Qt mirrors and flips the stored picture first, then turns it a quarter clockwise.
QRect storedRect(const QRect& upright, QSize stored, QImageIOHandler::Transformations t) {
    QRect r = upright;
    // A quarter clockwise takes the stored (x, y) to (height - 1 - y, x).
    if (turnsSideways(t)) r = QRect(r.y(), stored.height() - r.x() - r.width(), r.height(), r.width());
    if (t.testFlag(QImageIOHandler::TransformationMirror)) r.moveLeft(stored.width() - r.x() - r.width());
    if (t.testFlag(QImageIOHandler::TransformationFlip)) r.moveTop(stored.height() - r.y() - r.height());
    return r;
}

// The picture's bytes as Qt reads a device: a piece at a time, wherever the
// image handler asks, never past the length they have. It notes a read asked
// where nothing is left: a decoder that ran out of a cut file.
class SourceDevice : public QIODevice {
public:
    explicit SourceDevice(const PictureSource& source) : source_(source) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return static_cast<qint64>(source_.size()); }
    bool ranOut() const { return ranOut_; }

protected:
    // At pos(), as QBuffer reads: a peek moves the position back without a seek.
    qint64 readData(char* data, qint64 room) override {
        const auto offset = static_cast<std::uint64_t>(pos());
        if (room > 0 && offset >= source_.size()) ranOut_ = true;
        return source_.readAt(offset, data, static_cast<std::size_t>(std::max<qint64>(room, 0)));
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    PictureSource source_;
    bool ranOut_ = false;
};

bool hasTgaFooter(const PictureSource& source) {
    static constexpr std::string_view kFooter("TRUEVISION-XFILE.\0", 18);
    char end[18] = {};
    return source.size() >= 44 && source.readAt(source.size() - sizeof end, end, sizeof end) == sizeof end &&
           std::string_view(end, sizeof end) == kFooter;
}

// Reads from the bytes as they are, or from an opened file; the format comes
// from the contents, never from a file name, and the picture is turned as
// its orientation says.
class PictureReader {
public:
    PictureReader(const PictureSource& source, const CodecBounds& bounds) : device_(source) {
        // The device has no file name, so the format comes from the contents
        // alone; asking for that outright would skip the TGA reader, whose
        // test Qt runs only when it probes every reader.
        reader_.setDevice(&device_);
        // A TGA with no identification starts as an icon's directory does;
        // the version 2 footer, which Qt's TGA reader needs, tells it.
        if (bounds.pngOnly) {
            reader_.setFormat("png");
        } else if (hasTgaFooter(source)) {
            reader_.setFormat("tga");
        }
        reader_.setAutoTransform(true);
        // Qt keeps one limit for the whole program: each reader sets its own.
        reader_.setAllocationLimit(bounds.allocationLimitMb);
    }
    QImageReader& operator*() { return reader_; }
    QImageReader* operator->() { return &reader_; }
    bool ranOut() const { return device_.ranOut(); }

private:
    SourceDevice device_;
    QImageReader reader_;
};

// "BMP, CUR, GIF, ...": each format once, by its usual name.
std::string formatNames() {
    std::set<std::string> names;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        std::string name = format.toUpper().toStdString();
        if (name == "JPG") name = "JPEG";
        if (name == "TIF") name = "TIFF";
        names.insert(name);
    }
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text;
}

std::string readError(QImageReader& reader) {
    std::string error = reader.errorString().toStdString();
    if (reader.error() == QImageReader::UnsupportedFormatError) error += "; the formats that can be read: " + formatNames();
    return error;
}

std::optional<raster::PictureSize> sizeOf(PictureReader& reader, std::string& error) {
    QSize stored = reader->size();
    // A reader that cannot tell the size without decoding (ICNS): decoded.
    if (!stored.isValid() && reader->canRead()) stored = reader->read().size();
    if (!stored.isValid()) {
        error = reader->canRead() ? "its size cannot be read" : readError(*reader);
        return std::nullopt;
    }
    if (turnsSideways(reader->transformation())) return raster::PictureSize{stored.height(), stored.width()};
    return raster::PictureSize{stored.width(), stored.height()};
}

// The `rows` x `columns` part of the picture at `cut`, scaled to `size`.
raster::DecodedPicture scaledPart(const raster::DecodedPicture& picture, const QRect& cut, raster::PictureSize size) {
    raster::RowScaler scaler(cut.width(), cut.height(), size.width, size.height);
    for (int y = 0; y < cut.height(); ++y) {
        scaler.addRow(&picture.pixels[static_cast<std::size_t>(cut.y() + y) * picture.width + cut.x()]);
    }
    return scaler.result();
}

std::optional<raster::DecodedPicture> decodeWith(PictureReader& reader, std::string& error,
                                                 const raster::DecodeRequest& request) {
    const QSize stored = reader->size();
    const bool sideways = turnsSideways(reader->transformation());
    const QSize upright = sideways ? stored.transposed() : stored;
    const bool scale = request.scaleTo.width > 0 && request.scaleTo.height > 0;
    // The part wanted, and what is still to be cut from the upright picture once it is read.
    QRect part = request.region.empty()
                     ? QRect(QPoint(0, 0), upright)
                     : QRect(request.region.x, request.region.y, request.region.width, request.region.height);
    QRect cut = request.region.empty() ? QRect() : part;
    if (scale && stored.isValid() && reader->format() == "jpeg" && reader->supportsOption(QImageIOHandler::ScaledSize)) {
        // JPEG decodes straight to 1/2, 1/4 or 1/8 of its size; Qt does it only
        // below its "high quality" mark, and then adds no scaling of its own
        // when asked for exactly that size. The part wanted must stay at least
        // as large as the size it is scaled to.
        int denominator = 8;
        while (denominator > 1 && (part.width() / denominator < request.scaleTo.width ||
                                   part.height() / denominator < request.scaleTo.height)) {
            denominator /= 2;
        }
        if (denominator > 1) {
            const QSize reduced(stored.width() / denominator, stored.height() / denominator);
            reader->setQuality(0);
            reader->setScaledSize(reduced);
            const QSize reducedUpright = sideways ? reduced.transposed() : reduced;
            const auto across = [&](int v) { return static_cast<int>(static_cast<long long>(v) * reducedUpright.width() / upright.width()); };
            const auto down = [&](int v) { return static_cast<int>(static_cast<long long>(v) * reducedUpright.height() / upright.height()); };
            part = QRect(QPoint(across(part.x()), down(part.y())),
                         QPoint(across(part.x() + part.width()) - 1, down(part.y() + part.height()) - 1));
            cut = part;
        }
    }
    if (!cut.isNull() && reader->scaledSize().isEmpty() && stored.isValid() &&
        reader->supportsOption(QImageIOHandler::ClipRect)) {
        // JPEG decodes no row below the region and keeps only its columns.
        reader->setClipRect(storedRect(cut, stored, reader->transformation()));
        cut = QRect();
    }
    // The size the reader gives: the region or the smaller scale asked, or the stored size.
    const QSize expected = !reader->clipRect().isNull()     ? reader->clipRect().size()
                           : reader->scaledSize().isValid() ? reader->scaledSize()
                                                            : stored;
    std::optional<raster::DecodedPicture> picture = readPicture(*reader, expected);
    if (!picture) {
        error = readError(*reader);
        return std::nullopt;
    }
    const QRect whole(0, 0, picture->width, picture->height);
    if (cut.isNull()) cut = whole;
    if (!whole.contains(cut)) {
        error = "the picture is smaller than its header says";
        return std::nullopt;
    }
    if (scale) return scaledPart(*picture, cut, request.scaleTo);
    if (cut == whole) return picture;
    return cutOut(*picture, cut);
}

constexpr const char* kCutShort = "the file is cut short or damaged";

bool startsAsPng(const PictureSource& source) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    char start[8] = {};
    return source.readAt(0, start, sizeof start) == sizeof start && std::string_view(start, sizeof start) == kSignature;
}

std::optional<raster::DecodedPicture> decodeFrom(const PictureSource& source, std::string& error,
                                                 const raster::DecodeRequest& request, const CodecBounds& bounds) {
    if (bounds.pngOnly && !startsAsPng(source)) {
        error = "it is not a PNG picture";
        return std::nullopt;
    }
    PictureReader reader(source, bounds);
    if (bounds.maxPixels > 0) {
        // Refused from its header, before a row of it is unpacked.
        const QSize stored = reader->size();
        if (!stored.isValid() || static_cast<long long>(stored.width()) * stored.height() > bounds.maxPixels) {
            error = stored.isValid() ? "it is " + std::to_string(stored.width()) + " x " +
                                           std::to_string(stored.height()) + ", more than " +
                                           std::to_string(bounds.maxPixels / 1'000'000) + " megapixels"
                                     : "its size cannot be read";
            return std::nullopt;
        }
    }
    const std::string format = reader->format().toStdString();
    const Ending ending = source.file() ? pictureEnding(*source.file(), format) : pictureEnding(source.bytes(), format);
    if (ending == Ending::Cut) {
        error = kCutShort;
        return std::nullopt;
    }
    // A PNG stored row after row is decoded a row at a time into the scaler.
    if (format == "png" && reader->transformation() == QImageIOHandler::TransformationNone && pngStoresRows(source)) {
        return decodePngRows(source, request, error);
    }
    std::optional<raster::DecodedPicture> picture = decodeWith(reader, error, request);
    if (picture && ending == Ending::Unchecked && reader.ranOut()) {
        error = kCutShort;
        return std::nullopt;
    }
    return picture;
}

}  // namespace

QtPictureCodec::QtPictureCodec(CodecBounds bounds) : bounds_(bounds) {}

std::optional<raster::PictureSize> QtPictureCodec::size(const base::OpenedFile& file, std::string& error) {
    PictureReader reader(PictureSource(file), bounds_);
    return sizeOf(reader, error);
}

std::optional<raster::DecodedPicture> QtPictureCodec::decode(std::string_view bytes, std::string& error,
                                                             const raster::DecodeRequest& request) {
    return decodeFrom(PictureSource(bytes), error, request, bounds_);
}

std::optional<raster::DecodedPicture> QtPictureCodec::decode(const base::OpenedFile& file, std::string& error,
                                                             const raster::DecodeRequest& request) {
    return decodeFrom(PictureSource(file), error, request, bounds_);
}

raster::DecodedPicture QtPictureCodec::scaled(const raster::DecodedPicture& picture, int width, int height) {
    if (picture.width <= 0 || picture.height <= 0) return raster::DecodedPicture{};
    // Premultiplied, so see-through pixels lend no colour to their neighbours.
    return fromImage(scalableImage(picture).scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::optional<std::string> QtPictureCodec::encodePng(const raster::Surface& surface) {
    const QImage image = toQImage(surface);
    if (image.isNull()) return std::nullopt;
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) return std::nullopt;
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

std::string QtPictureCodec::readableFormats() { return formatNames(); }

std::string QtPictureCodec::readablePatterns() {
    std::string patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        if (!patterns.empty()) patterns += ';';
        patterns += "*." + format.toLower().toStdString();
    }
    return patterns;
}

}  // namespace vnk::image_io
