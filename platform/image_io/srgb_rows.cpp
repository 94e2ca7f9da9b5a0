/*
 * Builds a transform from a colour space to sRGB and applies it in place to 32-bit pixels by
 * laying a QImage over them.
 */
#include "platform/image_io/srgb_rows.h"

#include <QImage>

namespace vnk::image_io {

std::optional<QColorTransform> transformToSrgb(const QColorSpace& space) {
    if (!space.isValid() || space == QColorSpace(QColorSpace::SRgb)) return std::nullopt;
    const QColorTransform transform = space.transformationToColorSpace(QColorSpace(QColorSpace::SRgb));
    // An identity transform would change nothing, so it too gives nothing.
    if (transform.isIdentity()) return std::nullopt;
    return transform;
}

void applyToRows(const QColorTransform& transform, raster::Rgb32* pixels, int width, int rows) {
    if (width <= 0 || rows <= 0) return;
    // Over the caller's pixels: ARGB32 holds the same words.
    QImage image(reinterpret_cast<uchar*>(pixels), width, rows, static_cast<qsizetype>(width) * 4,
                 QImage::Format_ARGB32);
    image.applyColorTransform(transform);
}

}  // namespace vnk::image_io
