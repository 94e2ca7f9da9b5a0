#include "platform/qt/qt_client_area.h"

#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>

#include <cstring>

namespace vnk::qt {

ClientArea::ClientArea(int width, int height, PaintHandler onPaint, QWidget* parent)
    : QWidget(parent), picture_(width, height, QImage::Format_RGB32), onPaint_(std::move(onPaint)) {
    picture_.fill(Qt::white);
    setFixedSize(width, height);
    // Every pixel comes from the picture; nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientArea::blit(const raster::Surface& surface, const raster::Rect& source, int x, int y) {
    // Clipped to both pictures: a wrong rectangle draws less, never out of bounds.
    const raster::Rect from = raster::clippedTo(source, surface.width, surface.height);
    const raster::Rect to =
        raster::clippedTo(raster::Rect{x + from.x - source.x, y + from.y - source.y, from.width, from.height},
                          picture_.width(), picture_.height());
    if (to.width <= 0 || to.height <= 0) return;
    if (surface.pixels.size() < static_cast<std::size_t>(surface.width) * surface.height) return;
    const int sx = to.x - x + source.x;
    const int sy = to.y - y + source.y;
    for (int row = 0; row < to.height; ++row) {
        auto* line = reinterpret_cast<raster::Rgb32*>(picture_.scanLine(to.y + row)) + to.x;
        const raster::Rgb32* pixels = &surface.pixels[static_cast<std::size_t>(sy + row) * surface.width + sx];
        std::memcpy(line, pixels, static_cast<std::size_t>(to.width) * sizeof(raster::Rgb32));
    }
    changed(QRect(to.x, to.y, to.width, to.height));
}

void ClientArea::fillWhite(const raster::Rect& area) {
    const QRect r = QRect(area.x, area.y, area.width, area.height) & picture_.rect();
    if (r.isEmpty()) return;
    QPainter painter(&picture_);
    painter.fillRect(r, Qt::white);
    painter.end();
    changed(r);
}

void ClientArea::textOut(int x, int y, std::string_view text) {
    const QString line = toQString(text);
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    const QRect box(x, y, metrics.horizontalAdvance(line), metrics.height());
    QPainter painter(&picture_);
    painter.setFont(font);
    // Opaque: the line's box is white behind the black text.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.fillRect(box, Qt::white);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(x, y + metrics.ascent()), line);
    painter.end();
    changed(box & picture_.rect());
}

void ClientArea::invalidate(const raster::Rect& area) {
    const QRect r = QRect(area.x, area.y, area.width, area.height) & picture_.rect();
    toRepaint_ += r;
    update(r);
}

void ClientArea::changed(const QRect& area) {
    // Drawing from inside a paint is shown by that paint itself.
    if (!painting_ && !area.isEmpty()) update(area);
}

void ClientArea::showEvent(QShowEvent* event) {
    toRepaint_ = QRegion(picture_.rect());
    QWidget::showEvent(event);
}

void ClientArea::paintEvent(QPaintEvent* event) {
    const QRegion due = toRepaint_ & event->region();
    if (!due.isEmpty() && !painting_) {
        const QRect r = due.boundingRect();
        toRepaint_ -= r;
        QPainter eraser(&picture_);
        eraser.fillRect(r, Qt::white);
        eraser.end();
        painting_ = true;
        if (onPaint_) onPaint_(raster::Rect{r.x(), r.y(), r.width(), r.height()});
        painting_ = false;
    }
    QPainter painter(this);
    painter.drawImage(event->rect(), picture_, event->rect());
}

}  // namespace vnk::qt
