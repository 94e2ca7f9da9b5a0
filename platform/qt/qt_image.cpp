/*
 * Turns a registered picture, looked up by name, into a QIcon; an empty or unknown name gives a
 * null icon.
 */
#include "platform/qt/qt_image.h"

#include "platform/gui/resources.h"

#include <QPixmap>

namespace vnk::qt {

QIcon iconFor(std::string_view imageName) {
    if (imageName.empty()) return {};
    const raster::Surface* image = gui::findImage(imageName);
    if (!image) return {};
    return QIcon(QPixmap::fromImage(image_io::toQImage(*image)));
}

}  // namespace vnk::qt
