#pragma once

#include "core/raster/picture.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <string_view>

namespace vnk::qt {

// The main window's client area: a fixed-size picture kept between paints.
// Drawing goes into the picture at once and is put on screen at the next
// repaint. The procedure paints what the window system lost: the whole area
// when the window is shown, and any rectangle invalidated by the program.
class ClientArea : public QWidget {
public:
    using PaintHandler = std::function<void(const raster::Rect&)>;

    ClientArea(int width, int height, PaintHandler onPaint, QWidget* parent = nullptr);

    void blit(const raster::Surface& surface, const raster::Rect& source, int x, int y);
    void fillWhite(const raster::Rect& area);
    void textOut(int x, int y, std::string_view text);
    // Marks a rectangle for the procedure to paint again.
    void invalidate(const raster::Rect& area);

    const QImage& picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void changed(const QRect& area);

    QImage picture_;
    QRegion toRepaint_;  // what the procedure must paint again
    PaintHandler onPaint_;
    bool painting_ = false;
};

}  // namespace vnk::qt
