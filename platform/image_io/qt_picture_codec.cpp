#include "platform/image_io/qt_picture_codec.h"

#include "platform/image_io/picture_ends.h"
#include "platform/qt/qt_surface_image.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <cstring>

namespace vnk::platform::qt {

namespace {

QImage toImage(const DecodedPicture& picture) {
    QImage image(picture.width, picture.height, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(image.scanLine(y), &picture.pixels[static_cast<std::size_t>(y) * picture.width],
                    static_cast<std::size_t>(picture.width) * sizeof(Rgb32));
    }
    return image;
}

DecodedPicture fromImage(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    DecodedPicture picture;
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        std::memcpy(&picture.pixels[static_cast<std::size_t>(y) * picture.width], image.constScanLine(y),
                    static_cast<std::size_t>(picture.width) * sizeof(Rgb32));
    }
    return picture;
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

// Reads from the bytes as they are; the format comes from the contents, never
// from a file name, and the picture is turned as its orientation says.
class BytesReader {
public:
    explicit BytesReader(std::string_view bytes)
        : data_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))), buffer_(&data_) {
        buffer_.open(QIODevice::ReadOnly);
        reader_.setDevice(&buffer_);
        reader_.setDecideFormatFromContent(true);
        reader_.setAutoTransform(true);
        reader_.setAllocationLimit(kAllocationLimitMb);
    }
    QImageReader& operator*() { return reader_; }
    QImageReader* operator->() { return &reader_; }

private:
    QByteArray data_;
    QBuffer buffer_;
    QImageReader reader_;
};

}  // namespace

QtPictureCodec::QtPictureCodec() : previous_(pictureCodec()) { setPictureCodec(this); }

QtPictureCodec::~QtPictureCodec() { setPictureCodec(previous_); }

std::optional<PictureSize> QtPictureCodec::size(std::string_view bytes, std::string& error) {
    BytesReader reader(bytes);
    const QSize stored = reader->size();
    if (!stored.isValid()) {
        error = reader->canRead() ? "its size cannot be read" : reader->errorString().toStdString();
        return std::nullopt;
    }
    if (turnsSideways(reader->transformation())) return PictureSize{stored.height(), stored.width()};
    return PictureSize{stored.width(), stored.height()};
}

std::optional<DecodedPicture> QtPictureCodec::decode(std::string_view bytes, std::string& error,
                                                     const DecodeRequest& request) {
    if (!pictureIsWhole(bytes)) {
        error = "the file is cut short or damaged";
        return std::nullopt;
    }
    BytesReader reader(bytes);
    const QSize stored = reader->size();
    PictureSize atLeast = request.atLeast;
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
    const QImage image = reader->read();
    if (image.isNull()) {
        error = reader->errorString().toStdString();
        return std::nullopt;
    }
    return fromImage(cut.isNull() ? image : image.copy(cut));
}

DecodedPicture QtPictureCodec::scaled(const DecodedPicture& picture, int width, int height) {
    if (picture.width <= 0 || picture.height <= 0) return DecodedPicture{};
    // Premultiplied, so see-through pixels lend no colour to their neighbours.
    const QImage image = toImage(picture).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return fromImage(image.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

std::optional<std::string> QtPictureCodec::encodePng(const Surface& surface) {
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

}  // namespace vnk::platform::qt
