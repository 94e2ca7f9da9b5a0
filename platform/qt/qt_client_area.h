#pragma once

#include "core/raster/picture.h"
#include "platform/qt/qt_client_parts.h"

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>
#include <string_view>
#include <vector>

namespace vnk::qt {

// The main window's client area: a fixed-size picture kept between paints.
// Drawing goes into the picture at once and is put on screen at the next
// repaint. The procedure paints what the window system lost: the whole area
// when the window is shown or the desktop's colours change, and any rectangle
// invalidated by the program. Fills and text take the desktop's colours (the
// text on the background of text), so a dark desktop gets a dark window.
// The lines of text it holds are kept too, for a screen reader.
class ClientArea : public QWidget {
public:
    using PaintHandler = std::function<void(const raster::Rect&)>;

    ClientArea(int width, int height, PaintHandler onPaint, QWidget* parent = nullptr);

    void blit(const raster::Surface& surface, const raster::Rect& source, int x, int y);
    void fillWhite(const raster::Rect& area);
    void textOut(int x, int y, std::string_view text);
    // Marks a rectangle for the procedure to paint again.
    void invalidate(const raster::Rect& area);

    // The lines drawn and not painted over since, in drawing order: a fill
    // takes away the lines that start inside it, and a line drawn where one
    // starts takes its place.
    const std::vector<TextLine>& lines() const { return lines_; }
    // Offers those lines to a screen reader under this name.
    void offerLines(const QString& name);
    ClientLines* linesPart() const { return linesPart_; }
    void describePicture(const QRect& area, const QString& name, const QString& description);
    ClientPicture* picturePart() const { return picturePart_; }

    const QImage& picture() const { return picture_; }
    QColor background() const;
    QColor ink() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void changed(const QRect& area);
    void eraseLines(const QRect& area);
    void linesChanged();

    QImage picture_;
    QRegion toRepaint_;  // what the procedure must paint again
    PaintHandler onPaint_;
    bool painting_ = false;
    std::vector<TextLine> lines_;
    ClientPicture* picturePart_ = nullptr;
    ClientLines* linesPart_ = nullptr;
    bool linesDue_ = false;  // the reader's copy is told once drawing has settled
};

}  // namespace vnk::qt
