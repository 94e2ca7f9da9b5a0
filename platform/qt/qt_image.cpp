#include "platform/qt/qt_image.h"

#include "platform/resources.h"

#include <QPixmap>

#include <cstring>

namespace vnk::platform::qt {

QImage toQImage(const Surface& surface) {
    if (surface.width <= 0 || surface.height <= 0 ||
        surface.pixels.size() < static_cast<std::size_t>(surface.width) * surface.height) {
        return {};
    }
    QImage image(surface.width, surface.height, QImage::Format_RGB32);
    for (int y = 0; y < surface.height; ++y) {
        std::memcpy(image.scanLine(y), &surface.pixels[static_cast<std::size_t>(y) * surface.width],
                    static_cast<std::size_t>(surface.width) * sizeof(Rgb32));
    }
    return image;
}

QIcon iconFor(std::string_view imageName) {
    if (imageName.empty()) return {};
    const Surface* image = findImage(imageName);
    if (!image) return {};
    return QIcon(QPixmap::fromImage(toQImage(*image)));
}

}  // namespace vnk::platform::qt
