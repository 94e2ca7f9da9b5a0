/*
 * When VNK_FIRST_FRAME_STAMP is set, installs an application-wide event filter that waits for the
 * first paint of any widget. It then prints one nanosecond timestamp to standard error and removes
 * and deletes itself.
 */
#include "platform/qt/qt_first_frame.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace vnk::qt {

namespace {

class FirstPaintWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            // Removed at the first paint, so later paints never stamp again.
            qApp->removeEventFilter(this);
            // Stamped once this paint has gone out to the screen.
            QTimer::singleShot(0, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::fprintf(stderr, "first frame %lld\n",
                             static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
                std::fflush(stderr);
            });
            // deleteLater, because this call is still running inside the filter's own method.
            deleteLater();
        }
        // False lets the paint go on to the widget.
        return false;
    }
};

}  // namespace

void reportFirstFrameWhenAsked(QApplication& app) {
    if (!std::getenv("VNK_FIRST_FRAME_STAMP")) return;
    app.installEventFilter(new FirstPaintWatch(&app));
}

}  // namespace vnk::qt
