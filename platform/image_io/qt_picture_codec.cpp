#include "platform/image_io/qt_picture_codec.h"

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

}  // namespace

QtPictureCodec::QtPictureCodec() : previous_(pictureCodec()) { setPictureCodec(this); }

QtPictureCodec::~QtPictureCodec() { setPictureCodec(previous_); }

std::optional<DecodedPicture> QtPictureCodec::decode(std::string_view bytes, std::string& error) {
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the contents, never from a file name.
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        error = reader.errorString().toStdString();
        return std::nullopt;
    }
    return fromImage(image);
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
