/*
 * Saves a surface as a PNG through a QImage conversion and Qt's writer, returning whether saving
 * succeeded.
 */
#include "tools/themekit/png_writer.h"

#include "platform/qt/qt_surface_image.h"

#include <QImage>
#include <QString>

namespace vnk::themekit {

bool writePng(const platform::Surface& surface, const std::string& path) {
    return platform::qt::toQImage(surface).save(QString::fromStdString(path), "PNG");
}

}  // namespace vnk::themekit
