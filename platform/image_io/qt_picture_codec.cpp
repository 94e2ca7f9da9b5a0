#include "platform/image_io/qt_picture_codec.h"

#include "base/large_buffer.h"
#include "platform/image_io/picture_ends.h"
#include "platform/image_io/qt_surface_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstring>
#include <memory>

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

// Reads the picture, or its rectangle `cut` where that is not null, straight
// into the kit's pixels when Qt gives it as 32-bit colour of the size
// expected, so that a large one is never held twice; else through a QImage of
// Qt's own. Nothing when it cannot be read.
std::optional<raster::DecodedPicture> readPicture(QImageReader& reader, QSize expected, const QRect& cut) {
    const QImage::Format format = reader.imageFormat();
    if (expected.isValid() && reader.transformation() == QImageIOHandler::TransformationNone &&
        (format == QImage::Format_RGB32 || format == QImage::Format_ARGB32)) {
        raster::DecodedPicture picture = blankPicture(expected.width(), expected.height());
        auto* bits = reinterpret_cast<uchar*>(picture.pixels.data());
        QImage target(bits, expected.width(), expected.height(), static_cast<qsizetype>(expected.width()) * 4, format);
        if (!reader.read(&target)) return std::nullopt;
        if (target.constBits() != bits || target.size() != expected || target.format() != format) {
            return fromImage(cut.isNull() ? target : target.copy(cut));
        }
        if (format == QImage::Format_RGB32) {
            for (raster::Rgb32& c : picture.pixels) c |= 0xFF000000u;
        }
        return cut.isNull() ? std::move(picture) : cutOut(picture, cut);
    }
    const QImage image = reader.read();
    if (image.isNull()) return std::nullopt;
    return fromImage(cut.isNull() ? image : image.copy(cut));
}

// Room for the largest photo a phone takes (200 megapixels, 4 bytes each);
// Qt's own limit of 128 MB refuses a 48-megapixel one.
constexpr int kAllocationLimitMb = 1024;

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

// A file the kit's reader opened, as Qt reads a device: a piece at a time,
// wherever the image handler asks, never past the length it gave.
class OpenedFileDevice : public QIODevice {
public:
    explicit OpenedFileDevice(const base::OpenedFile& file) : file_(file) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return false; }
    qint64 size() const override { return static_cast<qint64>(file_.size()); }
    bool seek(qint64 position) override {
        if (position < 0 || !QIODevice::seek(position)) return false;
        offset_ = static_cast<std::uint64_t>(position);
        return true;
    }

protected:
    qint64 readData(char* data, qint64 room) override {
        const long long got = file_.readAt(offset_, data, static_cast<std::size_t>(std::max<qint64>(room, 0)));
        if (got > 0) offset_ += static_cast<std::uint64_t>(got);
        return got;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const base::OpenedFile& file_;
    std::uint64_t offset_ = 0;
};

// Reads from the bytes as they are, or from an opened file; the format comes
// from the contents, never from a file name, and the picture is turned as
// its orientation says.
class PictureReader {
public:
    explicit PictureReader(std::string_view bytes)
        : data_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          device_(std::make_unique<QBuffer>(&data_)) {
        setUp();
    }
    explicit PictureReader(const base::OpenedFile& file) : device_(std::make_unique<OpenedFileDevice>(file)) {
        setUp();
    }
    QImageReader& operator*() { return reader_; }
    QImageReader* operator->() { return &reader_; }

private:
    void setUp() {
        if (!device_->isOpen()) device_->open(QIODevice::ReadOnly);
        reader_.setDevice(device_.get());
        reader_.setDecideFormatFromContent(true);
        reader_.setAutoTransform(true);
        reader_.setAllocationLimit(kAllocationLimitMb);
    }

    QByteArray data_;
    std::unique_ptr<QIODevice> device_;
    QImageReader reader_;
};

std::optional<raster::PictureSize> sizeOf(PictureReader& reader, std::string& error) {
    const QSize stored = reader->size();
    if (!stored.isValid()) {
        error = reader->canRead() ? "its size cannot be read" : reader->errorString().toStdString();
        return std::nullopt;
    }
    if (turnsSideways(reader->transformation())) return raster::PictureSize{stored.height(), stored.width()};
    return raster::PictureSize{stored.width(), stored.height()};
}

std::optional<raster::DecodedPicture> decodeWith(PictureReader& reader, std::string& error,
                                                 const raster::DecodeRequest& request) {
    const QSize stored = reader->size();
    raster::PictureSize atLeast = request.atLeast;
    // What is still to be cut from the upright picture once it is read.
    QRect cut;
    if (!request.region.empty()) {
        cut = QRect(request.region.x, request.region.y, request.region.width, request.region.height);
        // JPEG decodes no row below the region and keeps only its columns.
        if (stored.isValid() && reader->supportsOption(QImageIOHandler::ClipRect)) {
            reader->setClipRect(storedRect(cut, stored, reader->transformation()));
            cut = QRect();
        }
    } else if (atLeast.width > 0 && atLeast.height > 0 && stored.isValid() && reader->format() == "jpeg" &&
               reader->supportsOption(QImageIOHandler::ScaledSize)) {
        // The size asked is the stored picture's, before it is turned upright.
        if (turnsSideways(reader->transformation())) std::swap(atLeast.width, atLeast.height);
        // JPEG decodes straight to 1/2, 1/4 or 1/8 of its size; Qt does it only
        // below its "high quality" mark, and then adds no scaling of its own
        // when asked for exactly that size.
        int denominator = 8;
        while (denominator > 1 && (stored.width() / denominator < atLeast.width ||
                                   stored.height() / denominator < atLeast.height)) {
            denominator /= 2;
        }
        if (denominator > 1) {
            reader->setQuality(0);
            reader->setScaledSize(QSize(stored.width() / denominator, stored.height() / denominator));
        }
    }
    // The size the reader gives: the region or the smaller scale asked, or the stored size.
    const QSize expected = !reader->clipRect().isNull()     ? reader->clipRect().size()
                           : reader->scaledSize().isValid() ? reader->scaledSize()
                                                            : stored;
    std::optional<raster::DecodedPicture> picture = readPicture(*reader, expected, cut);
    if (!picture) error = reader->errorString().toStdString();
    return picture;
}

constexpr const char* kCutShort = "the file is cut short or damaged";

}  // namespace

QtPictureCodec::QtPictureCodec() : previous_(raster::pictureCodec()) { raster::setPictureCodec(this); }

QtPictureCodec::~QtPictureCodec() { raster::setPictureCodec(previous_); }

std::optional<raster::PictureSize> QtPictureCodec::size(const base::OpenedFile& file, std::string& error) {
    PictureReader reader(file);
    return sizeOf(reader, error);
}

std::optional<raster::DecodedPicture> QtPictureCodec::decode(std::string_view bytes, std::string& error,
                                                             const raster::DecodeRequest& request) {
    if (!pictureIsWhole(bytes)) {
        error = kCutShort;
        return std::nullopt;
    }
    PictureReader reader(bytes);
    return decodeWith(reader, error, request);
}

std::optional<raster::DecodedPicture> QtPictureCodec::decode(const base::OpenedFile& file, std::string& error,
                                                             const raster::DecodeRequest& request) {
    if (!pictureIsWhole(file)) {
        error = kCutShort;
        return std::nullopt;
    }
    PictureReader reader(file);
    return decodeWith(reader, error, request);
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

std::string QtPictureCodec::readablePatterns() {
    std::string patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats()) {
        if (!patterns.empty()) patterns += ';';
        patterns += "*." + format.toLower().toStdString();
    }
    return patterns;
}

}  // namespace vnk::image_io
