/*
 * Shows a raster surface at a whole-number scale. setPicture keeps a copy of the surface and wraps
 * its pixels in a QImage without copying, so image_ is valid only while picture_ stays unchanged.
 * devicePlace sizes and places the picture in device pixels through wholeScaleRect, and shownRect
 * turns that into widget coordinates for painting. A factory, installed once, makes screen readers
 * see each view as a graphic.
 */
#include "platform/qt/qt_picture_view.h"

#include "core/raster/whole_scale.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace vnk::qt {

namespace {

QAccessibleInterface* accessiblePicture(const QString&, QObject* object) {
    // The factory is asked about every object, so anything but a PictureView gets nullptr and
    // keeps its default interface.
    if (auto* view = dynamic_cast<PictureView*>(object)) return new QAccessibleWidget(view, QAccessible::Graphic);
    return nullptr;
}

void announcePictures() {
    static const bool installed = [] {
        QAccessible::installFactory(accessiblePicture);
        return true;
    }();
    (void)installed;
}

}  // namespace

PictureView::PictureView(bool centred, QWidget* parent) : QWidget(parent), centred_(centred) {
    announcePictures();
    setFocusPolicy(Qt::NoFocus);
}

void PictureView::setPicture(const raster::Surface& picture) {
    picture_ = picture;
    // A picture counts only if it is non-empty and has at least width × height pixels, e.g. 64000
    // for 320 × 200.
    hasPicture_ = picture_.width > 0 && picture_.height > 0 &&
                  picture_.pixels.size() >= static_cast<std::size_t>(picture_.width) * picture_.height;
    // Drawn straight from the kept pixels (0xFFRRGGBB is Qt's RGB32): no second copy.
    image_ = hasPicture_ ? QImage(reinterpret_cast<const uchar*>(picture_.pixels.data()), picture_.width,
                                  picture_.height, static_cast<qsizetype>(picture_.width) * 4, QImage::Format_RGB32)
                         : QImage();
    // Schedules a repaint so the new picture shows.
    update();
}

// Worked out in device pixels, where whole steps keep the pixels square.
raster::Rect PictureView::devicePlace() const {
    if (!hasPicture_) return {};
    const qreal ratio = devicePixelRatioF();
    // Sizes are floored so the place never exceeds the widget: 101 logical pixels at ratio 1.5 are
    // 151.5, giving 151 device pixels.
    const int width = static_cast<int>(std::floor(this->width() * ratio));
    const int height = static_cast<int>(std::floor(this->height() * ratio));
    raster::Rect place = raster::wholeScaleRect(width, height, image_.width(), image_.height());
    // An uncentred picture keeps its scaled size but sits at the top-left corner.
    if (!centred_) place.x = place.y = 0;
    return place;
}

// Integer division of the placed width by the picture's width, e.g. 640 / 320 = 2.
int PictureView::scale() const { return hasPicture_ ? devicePlace().width / image_.width() : 0; }

QRectF PictureView::shownRect() const {
    const raster::Rect place = devicePlace();
    const qreal ratio = devicePixelRatioF();
    // Back to logical coordinates: 640 device pixels at ratio 2 are 320 widget units.
    return QRectF(place.x / ratio, place.y / ratio, place.width / ratio, place.height / ratio);
}

void PictureView::paintEvent(QPaintEvent* event) {
    if (!hasPicture_) return;
    QPainter painter(this);
    // Without smoothing, each scaled pixel stays a sharp block.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setClipRegion(event->region());
    painter.drawImage(shownRect(), image_);
}

}  // namespace vnk::qt
