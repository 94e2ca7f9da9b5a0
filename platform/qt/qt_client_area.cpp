/*
 * Keeps the client area's drawing in an off-screen RGB32 image. Blits, fills and text write into
 * it at once and ask for a repaint, and paintEvent copies the image to the screen. Showing,
 * palette changes and invalidate add areas to a region the program's paint handler must redraw;
 * paintEvent hands that handler one bounding rectangle with painting_ set. Each drawn text line is
 * kept with its box and passed, batched, to the screen-reader part.
 */
#include "platform/qt/qt_client_area.h"

#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace vnk::qt {

ClientArea::ClientArea(int width, int height, PaintHandler onPaint, QWidget* parent)
    : QWidget(parent), picture_(width, height, QImage::Format_RGB32), onPaint_(std::move(onPaint)) {
    picture_.fill(background());
    setFixedSize(width, height);
    // Every pixel comes from the picture; nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QColor ClientArea::background() const { return palette().color(QPalette::Base); }
QColor ClientArea::ink() const { return palette().color(QPalette::Text); }

void ClientArea::blit(const raster::Surface& surface, const raster::Rect& source, int x, int y) {
    // Clipped to both pictures: a wrong rectangle draws less, never out of bounds.
    const raster::Rect from = raster::clippedTo(source, surface.width, surface.height);
    const raster::Rect to =
        raster::clippedTo(raster::Rect{x + from.x - source.x, y + from.y - source.y, from.width, from.height},
                          picture_.width(), picture_.height());
    if (to.width <= 0 || to.height <= 0) return;
    // A surface holding fewer pixels than its width times height is not drawn at all.
    if (surface.pixels.size() < static_cast<std::size_t>(surface.width) * surface.height) return;
    // Example: take a source x of -5 and width 20, drawn at x 10, where clipping removes the five
    // columns left of zero. Then from starts at 0 with width 15, to starts at 10 + 0 + 5 = 15, and
    // sx = 15 - 10 - 5 = 0. So source column 0 lands where it would have unclipped.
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
    painter.fillRect(r, background());
    painter.end();
    eraseLines(r);
    changed(r);
}

void ClientArea::textOut(int x, int y, std::string_view text) {
    const QString line = toQString(text);
    const QFont font = QApplication::font();
    const QFontMetrics metrics(font);
    // The box spans the text's advance and the font's full height from (x, y). The baseline sits
    // at y plus the ascent, so y is the top of the line.
    const QRect box(x, y, metrics.horizontalAdvance(line), metrics.height());
    QPainter painter(&picture_);
    painter.setFont(font);
    // Opaque: the line's box is the background behind the text.
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(background());
    painter.fillRect(box, background());
    painter.setPen(ink());
    painter.drawText(QPoint(x, y + metrics.ascent()), line);
    painter.end();
    std::erase_if(lines_, [&box](const TextLine& l) { return l.box.topLeft() == box.topLeft(); });
    lines_.push_back(TextLine{box, line});
    linesChanged();
    changed(box & picture_.rect());
}

void ClientArea::invalidate(const raster::Rect& area) {
    const QRect r = QRect(area.x, area.y, area.width, area.height) & picture_.rect();
    toRepaint_ += r;
    update(r);
}

void ClientArea::offerLines(const QString& name) {
    if (linesPart_ || name.isEmpty()) return;
    linesPart_ = new ClientLines(name, this);
    linesPart_->setLines(lines_);
    linesPart_->show();
}

void ClientArea::describePicture(const QRect& area, const QString& name, const QString& description) {
    if (!picturePart_) {
        picturePart_ = new ClientPicture(this);
        // A reader that points at the picture finds it before the lines.
        picturePart_->lower();
        picturePart_->show();
    }
    picturePart_->describe(area & rect(), name, description);
}

void ClientArea::eraseLines(const QRect& area) {
    if (std::erase_if(lines_, [&area](const TextLine& l) { return area.contains(l.box.topLeft()); }) > 0) {
        linesChanged();
    }
}

void ClientArea::linesChanged() {
    if (!linesPart_ || linesDue_) return;
    // A redraw takes every line away and draws it again: the reader hears the
    // outcome, once the program has drawn.
    linesDue_ = true;
    // The zero-delay timer fires after the current drawing has returned to the event loop. Many
    // draws in one command therefore give one update of the reader's copy.
    QTimer::singleShot(0, this, [this] {
        linesDue_ = false;
        linesPart_->setLines(lines_);
    });
}

void ClientArea::changed(const QRect& area) {
    // Drawing from inside a paint is shown by that paint itself.
    if (!painting_ && !area.isEmpty()) update(area);
}

void ClientArea::showEvent(QShowEvent* event) {
    toRepaint_ = QRegion(picture_.rect());
    QWidget::showEvent(event);
}

void ClientArea::changeEvent(QEvent* event) {
    // New desktop colours: everything is painted again in them.
    if (event->type() == QEvent::PaletteChange) invalidate(raster::Rect{0, 0, picture_.width(), picture_.height()});
    QWidget::changeEvent(event);
}

void ClientArea::paintEvent(QPaintEvent* event) {
    // Only what is both due and inside this paint's region is redrawn; the rest of the due region
    // waits for a later paint.
    const QRegion due = toRepaint_ & event->region();
    // The painting_ check keeps a paint that arrives while the handler runs from calling it again.
    if (!due.isEmpty() && !painting_) {
        const QRect r = due.boundingRect();
        // The whole bounding rectangle is cleared to the background, and its lines dropped, before
        // the handler draws. Anything the handler does not redraw there shows as background.
        toRepaint_ -= r;
        QPainter eraser(&picture_);
        eraser.fillRect(r, background());
        eraser.end();
        eraseLines(r);
        painting_ = true;
        if (onPaint_) onPaint_(raster::Rect{r.x(), r.y(), r.width(), r.height()});
        painting_ = false;
    }
    QPainter painter(this);
    // The image is copied for this event's rectangle whether or not the handler ran.
    painter.drawImage(event->rect(), picture_, event->rect());
}

}  // namespace vnk::qt
