// Leaks on purpose from inside a Qt timer callback, the way a command of
// either program runs. LeakSanitizer must report it: the suppressions name
// single functions of the GUI libraries, never a whole library, so a leak of
// ours whose stack passes through Qt is still seen. ctest expects this
// program to fail.
#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

namespace {

int* volatile kept = nullptr;

__attribute__((noinline)) void leakInsideQtCallback() {
    kept = new int[64];
    kept[0] = 1;
    kept = nullptr;  // the only pointer goes: a leak
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTimer::singleShot(0, [] {
        leakInsideQtCallback();
        QCoreApplication::quit();
    });
    return app.exec();
}
