#include "platform/qt/qt_program.h"

#include "base/files.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_first_frame.h"

#include <QApplication>

namespace vnk::qt {

int runQtProgram(int& argc, char** argv, const std::function<int()>& program, const char* desktopId) {
    QApplication app(argc, argv);
    if (argc > 0 && argv[0]) QApplication::setApplicationName(QString::fromLocal8Bit(base::baseName(argv[0]).c_str()));
    if (desktopId) QGuiApplication::setDesktopFileName(QString::fromLatin1(desktopId));
    // The program decides when it ends (a quit code, or the end of its main dialog).
    QApplication::setQuitOnLastWindowClosed(false);
    reportFirstFrameWhenAsked(app);
    QtBackend backend;
    return program();
}

}  // namespace vnk::qt
