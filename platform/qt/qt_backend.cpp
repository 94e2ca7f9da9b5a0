/*
 * Carries out the platform's window-system requests with Qt Widgets: message boxes, main windows,
 * modal dialogs, file and colour choosers, one help window, opening targets with the desktop's
 * handler, and running code on the GUI thread. Most requests hand off to the qt helpers, with the
 * owner's widget as parent. The help viewer is held in a QPointer, so it reads null once the
 * viewer has closed and deleted itself, and a new viewer replaces the old one. runBusy and
 * onWindowThread let a worker thread and the GUI thread wait on each other.
 */
#include "platform/qt/qt_backend.h"

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QProgressDialog>
#include <QThread>

#include <exception>
#include <thread>

namespace vnk::qt {

void QtBackend::runBusy(gui::Window* owner, const std::string& what, const std::function<void()>& work) {
    QEventLoop loop;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // A range of 0 to 0 makes the box a busy indicator with no bar. The empty cancel text leaves
    // it without a Cancel button.
    QProgressDialog progress(toQString(what), QString(), 0, 0, ownerWidget(owner));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    progress.setAccessibleName(toQString(what));
    // An exception escaping a std::thread would end the program. So it is caught on the worker and
    // thrown again here, on the calling thread, once the worker has been joined.
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
        // Posted, not called, so the quit runs on the loop's thread. If the work finishes before
        // exec starts, the posted call waits in the queue and still ends the loop.
        QMetaObject::invokeMethod(&loop, [&loop] { loop.quit(); }, Qt::QueuedConnection);
    });
    // Paints and the work's own calls go on; clicks and keys wait for the end.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    progress.reset();
    QApplication::restoreOverrideCursor();
    if (failure) std::rethrow_exception(failure);
}

void QtBackend::onWindowThread(const std::function<void()>& call) {
    // On the GUI thread the call runs at once, because a blocking queued call to one's own thread
    // never returns. From another thread the caller blocks until the GUI thread has run it, so the
    // reference to call stays valid throughout.
    if (QThread::currentThread() == qApp->thread()) {
        call();
        return;
    }
    QMetaObject::invokeMethod(qApp, [&call] { call(); }, Qt::BlockingQueuedConnection);
}

QtBackend::~QtBackend() {
    // The pointer is null once the viewer has closed, since it deletes itself on close; only a
    // live viewer is deleted here.
    if (helpViewer_) delete helpViewer_.data();
}

gui::Answer QtBackend::messageBox(const gui::MessageBoxRequest& request) { return showMessageBox(request); }

std::unique_ptr<gui::MainWindow> QtBackend::createMainWindow(const gui::MainWindowDesc& desc,
                                                             gui::MainWindowProc& proc) {
    // A zero or negative client size gives no window.
    if (desc.clientWidth <= 0 || desc.clientHeight <= 0) return nullptr;
    return std::make_unique<QtMainWindow>(desc, proc);
}

int QtBackend::runDialog(const gui::DialogTemplate& dialogTemplate, gui::Window* owner, gui::DialogProc& proc) {
    QtDialog dialog(dialogTemplate, owner, proc);
    return dialog.run();
}

std::optional<std::string> QtBackend::askSaveFileName(gui::Window* owner, const gui::FileFilter& filter,
                                                      const std::string& startFolder, const std::string& initialName) {
    return qt::askSaveFileName(ownerWidget(owner), filter, startFolder, initialName);
}

std::optional<std::string> QtBackend::askOpenFileName(gui::Window* owner, const gui::FileFilter& filter,
                                                      const std::string& startFolder, const std::string& initialName) {
    return qt::askOpenFileName(ownerWidget(owner), filter, startFolder, initialName);
}

std::optional<raster::Rgb32> QtBackend::askColor(gui::Window* owner, raster::Rgb32 initial) {
    const QColor chosen = QColorDialog::getColor(
        QColor(raster::redOf(initial), raster::greenOf(initial), raster::blueOf(initial)), ownerWidget(owner));
    // A cancelled colour dialog returns an invalid colour, which is reported as no choice.
    if (!chosen.isValid()) return std::nullopt;
    return raster::rgb(static_cast<unsigned>(chosen.red()), static_cast<unsigned>(chosen.green()),
                       static_cast<unsigned>(chosen.blue()));
}

void QtBackend::showHelp(gui::Window* owner, const std::string& helpFile) {
    // A viewer already open on the same file is only brought to the front. For any other file, the
    // old viewer is deleted and a fresh one loads the new file.
    if (!helpViewer_ || helpViewer_->file() != helpFile) {
        if (helpViewer_) delete helpViewer_.data();
        auto* viewer = new HelpViewer(ownerWidget(owner));
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        if (!viewer->load(helpFile)) {
            delete viewer;
            gui::messageBox(gui::MessageBoxRequest{"Cannot find the help file " + helpFile + ".", "Help",
                                                   gui::Icon::Error, gui::Buttons::Ok, owner});
            return;
        }
        helpViewer_ = viewer;
    }
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

void QtBackend::showHelpPage(gui::Window* owner, const std::string& helpFile, const std::string& page) {
    // Filled in afresh each time: what the page shows may have changed.
    if (helpViewer_) delete helpViewer_.data();
    auto* viewer = new HelpViewer(ownerWidget(owner));
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->showPage(helpFile, page);
    helpViewer_ = viewer;
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

void QtBackend::shellOpen(gui::Window*, const std::string& target) {
    // An argument list: the target is never read by a shell.
    QProcess::startDetached(QStringLiteral("xdg-open"), {toQString(target)});
}

void QtBackend::postToWindowThread(std::function<void()> task) {
    // A queued call is run by whichever event loop is running: the main
    // window's or a dialog's.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(task), Qt::QueuedConnection);
}

}  // namespace vnk::qt
