// A bare Qt main window the size of the editor's, the yardstick for the
// editor's start-up: the same first-frame stamp, nothing of the editor.
#include "platform/qt/qt_first_frame.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    vnk::qt::reportFirstFrameWhenAsked(app);
    QMainWindow window;
    // The editor's six menu titles, empty, so the bar and the window are as high as its.
    for (const char* title : {"&Theme", "&View", "&Graphics", "&Media", "&Extra", "&Help"}) {
        window.menuBar()->addMenu(title);
    }
    auto* client = new QWidget;
    client->setFixedSize(640, 310);
    window.setCentralWidget(client);
    window.setWindowTitle("Bare window");
    window.show();
    return app.exec();
}
