// Kludro.exe THEME: the stand-in game. THEME is a theme file's path or a theme
// folder's path. Exit code 0: the theme could not be loaded; 1: played and
// left with Esc.
#include "editor/document/editor_objects.h"
#include "editor/preview/frame_buffer.h"
#include "platform/console_backend.h"
#include "platform/random.h"
#include "tools/common/whole_scale.h"
#include "tools/kludro/display_options.h"
#include "tools/kludro/falling_blocks.h"
#include "tools/kludro/game_screen.h"
#include "tools/kludro/game_theme.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>

namespace {

using vnk::editor::FrameBuffer;

// 0 for a usage error or a theme that could not load; 1 after play, whether left by Esc or by
// closing the window.
constexpr int kExitCannotLoad = 0;
constexpr int kExitPlayed = 1;

class GameView : public QWidget {
public:
    // Piece kinds come from platform::runtimeRand, which FallingBlocks folds into its range;
    // redraw() fills image_ before the window is shown.
    GameView(vnk::editor::EditorObjects& objects, std::vector<vnk::editor::Pixel16> backdrop)
        : objects_(objects),
          backdrop_(std::move(backdrop)),
          game_(objects.theme.shapes(), [] { return vnk::platform::runtimeRand(); }),
          image_(FrameBuffer::kWidth, FrameBuffer::kHeight, QImage::Format_RGB32) {
        setWindowTitle("Kludro");
        // paintEvent paints the whole widget itself, black first, so Qt need not clear it.
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
        timer_.start(interval());
        redraw();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        // wholeScaleRect gives the frame's place in the widget; the area outside it stays black.
        const auto r = vnk::editor::wholeScaleRect(width(), height(), FrameBuffer::kWidth, FrameBuffer::kHeight);
        painter.drawImage(QRect(r.x, r.y, r.width, r.height), image_);
    }

    void keyPressEvent(QKeyEvent* event) override {
        // Esc and P work even while paused; every other key is ignored while paused.
        switch (event->key()) {
        case Qt::Key_Escape: QApplication::exit(kExitPlayed); return;
        case Qt::Key_P: paused_ = !paused_; return;
        default: break;
        }
        if (paused_) return;
        switch (event->key()) {
        case Qt::Key_Left: game_.moveLeft(); break;
        case Qt::Key_Right: game_.moveRight(); break;
        case Qt::Key_Up: game_.rotate(); break;
        case Qt::Key_Down: game_.step(); break;
        case Qt::Key_Space: game_.drop(); break;
        // Keys not handled here go to QWidget and skip the redraw.
        default: QWidget::keyPressEvent(event); return;
        }
        redraw();
    }

    void closeEvent(QCloseEvent*) override { QApplication::exit(kExitPlayed); }

private:
    // Fall interval: 600 ms at level 1 and 50 ms less for each level, never under 80; level 11
    // gives 100 and level 12 or above gives 80.
    int interval() const { return std::max(80, 600 - 50 * (game_.level() - 1)); }

    void tick() {
        if (paused_) return;
        game_.step();
        // The interval is updated only after a timed step, so a level gained from a key press
        // speeds the fall from the next tick on.
        timer_.setInterval(interval());
        redraw();
    }

    // Draws into objects_.frame, then converts every Pixel16 into image_ with screenColor;
    // update() schedules paintEvent, which shows image_ scaled.
    void redraw() {
        vnk::editor::drawGameScreen(objects_, backdrop_, game_);
        const vnk::editor::Pixel16* pixels = objects_.frame.pixels();
        for (int y = 0; y < FrameBuffer::kHeight; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = 0; x < FrameBuffer::kWidth; ++x) {
                line[x] = vnk::editor::screenColor(pixels[y * FrameBuffer::kWidth + x]);
            }
        }
        update();
    }

    vnk::editor::EditorObjects& objects_;
    std::vector<vnk::editor::Pixel16> backdrop_;
    vnk::editor::FallingBlocks game_;
    QImage image_;
    QTimer timer_;
    bool paused_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: Kludro.exe THEME.the | THEME-FOLDER\n");
        return kExitCannotLoad;
    }
    // The editor's core reports trouble (a missing font sheet) on standard error here.
    vnk::platform::ConsoleBackend console;
    vnk::editor::EditorObjects objects;

    const std::string themeFile = vnk::editor::themeFileFromArgument(argv[1]);
    std::string error;
    if (!vnk::editor::loadGameTheme(themeFile, objects, error)) {
        std::fprintf(stderr, "Kludro.exe: %s\n", error.c_str());
        return kExitCannotLoad;
    }
    // Display options are read only after the theme has loaded, from VNK.cfg relative to the
    // working directory.
    const vnk::editor::DisplayOptions display = vnk::editor::readDisplayOptions("VNK.cfg");

    QApplication app(argc, argv);
    // The backdrop is composed once here and reused for every frame.
    GameView view(objects, vnk::editor::composeGameBackdrop(objects));
    if (display.fullScreen) {
        // Without a window manager a full-screen request alone keeps the size.
        if (const QScreen* screen = QGuiApplication::primaryScreen()) view.setGeometry(screen->geometry());
        view.showFullScreen();
    } else {
        // The window size comes from the options and stays fixed.
        view.setFixedSize(display.width, display.height);
        view.show();
    }
    // exec returns the code given to QApplication::exit, which is 1 after Esc or a close.
    return app.exec();
}
