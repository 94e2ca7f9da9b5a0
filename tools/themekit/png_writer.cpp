#include "tools/themekit/png_writer.h"

#include <QImage>
#include <QString>

namespace vnk::themekit {

bool writePng(const platform::Surface& surface, const std::string& path) {
    QImage image(surface.width, surface.height, QImage::Format_RGB32);
    for (int y = 0; y < surface.height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < surface.width; ++x) line[x] = surface.at(x, y);
    }
    return image.save(QString::fromStdString(path), "PNG");
}

}  // namespace vnk::themekit
