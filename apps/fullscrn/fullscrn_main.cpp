// fullscrn.exe PICTURE.raw: shows a 320 x 240 .raw picture on the whole screen
// until a key or a click.
#include "core/raster/raw_image.h"
#include "core/raster/whole_scale.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class FullScreenView : public QWidget {
public:
    explicit FullScreenView(QImage picture) : picture_(std::move(picture)) {
        setWindowTitle("Vornak Full Screen Preview");
        setCursor(Qt::BlankCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        const auto r = vnk::raster::wholeScaleRect(width(), height(), kWidth, kHeight);
        // Nearest-neighbour scaling keeps every picture pixel a sharp square.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRect(r.x, r.y, r.width, r.height), picture_);
    }
    void keyPressEvent(QKeyEvent*) override { close(); }
    void mousePressEvent(QMouseEvent*) override { close(); }

private:
    QImage picture_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fullscrn.exe PICTURE.raw (a 320 x 240 picture, 3 bytes a pixel)\n");
        return 2;
    }
    std::string error;
    const auto bytes = vnk::raster::readRawPictureQuietly(argv[1], kWidth * kHeight, error);
    if (!bytes) {
        std::fprintf(stderr, "fullscrn.exe: %s\n", error.c_str());
        return 1;
    }

    QApplication app(argc, argv);
    QImage picture(kWidth, kHeight, QImage::Format_RGB888);
    for (int y = 0; y < kHeight; ++y) {
        std::copy_n(bytes->data() + static_cast<std::size_t>(y) * kWidth * 3, kWidth * 3, picture.scanLine(y));
    }
    FullScreenView view(std::move(picture));
    // Without a window manager a full-screen request alone keeps the size.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) view.setGeometry(screen->geometry());
    view.showFullScreen();
    return app.exec();
}
