#include "platform/qt/qt_image.h"

#include "platform/gui/resources.h"

#include <QPixmap>

namespace vnk::platform::qt {

QIcon iconFor(std::string_view imageName) {
    if (imageName.empty()) return {};
    const Surface* image = findImage(imageName);
    if (!image) return {};
    return QIcon(QPixmap::fromImage(toQImage(*image)));
}

}  // namespace vnk::platform::qt
