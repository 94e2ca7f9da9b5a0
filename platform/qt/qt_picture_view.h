#pragma once

#include "core/raster/picture.h"

#include <QImage>
#include <QRectF>
#include <QWidget>

namespace vnk::qt {

// A picture control the program fills: the picture at the largest whole-number
// scale that fits, in device pixels, so the game's square pixels stay square
// and sharp at any size; never smoothed. A screen reader takes it for an image
// by its accessible name.
class PictureView : public QWidget {
public:
    PictureView(bool centred, QWidget* parent);

    void setPicture(const raster::Surface& picture);
    const raster::Surface* picture() const { return hasPicture_ ? &picture_ : nullptr; }

    // Where the picture lies in the control, in the control's own coordinates; empty without one.
    QRectF shownRect() const;
    // The scale it is drawn at, in device pixels (1 on a display of one device pixel a pixel).
    int scale() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    raster::Rect devicePlace() const;

    raster::Surface picture_;
    QImage image_;
    bool hasPicture_ = false;
    bool centred_ = false;
};

}  // namespace vnk::qt
