#include "platform/qt/qt_backend.h"

#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_main_window.h"
#include "platform/qt/qt_message_box.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_window.h"

#include <QColorDialog>
#include <QProcess>

namespace vnk::platform::qt {

QtBackend::~QtBackend() {
    if (helpViewer_) delete helpViewer_.data();
}

Answer QtBackend::messageBox(const MessageBoxRequest& request) { return showMessageBox(request); }

std::unique_ptr<MainWindow> QtBackend::createMainWindow(const MainWindowDesc& desc, MainWindowProc& proc) {
    if (desc.clientWidth <= 0 || desc.clientHeight <= 0) return nullptr;
    return std::make_unique<QtMainWindow>(desc, proc);
}

int QtBackend::runDialog(const DialogTemplate& dialogTemplate, Window* owner, DialogProc& proc) {
    QtDialog dialog(dialogTemplate, owner, proc);
    return dialog.run();
}

std::optional<std::string> QtBackend::askSaveFileName(Window* owner, const FileFilter& filter,
                                                      const std::string& startFolder, const std::string& initialName) {
    return qt::askSaveFileName(ownerWidget(owner), filter, startFolder, initialName);
}

std::optional<std::string> QtBackend::askOpenFileName(Window* owner, const FileFilter& filter,
                                                      const std::string& startFolder,
                                                      const std::string& initialName) {
    return qt::askOpenFileName(ownerWidget(owner), filter, startFolder, initialName);
}

std::optional<Rgb32> QtBackend::askColor(Window* owner, Rgb32 initial) {
    const QColor chosen = QColorDialog::getColor(QColor(redOf(initial), greenOf(initial), blueOf(initial)),
                                                 ownerWidget(owner));
    if (!chosen.isValid()) return std::nullopt;
    return rgb(static_cast<unsigned>(chosen.red()), static_cast<unsigned>(chosen.green()),
               static_cast<unsigned>(chosen.blue()));
}

void QtBackend::showHelp(Window* owner, const std::string& helpFile) {
    if (!helpViewer_ || helpViewer_->file() != helpFile) {
        if (helpViewer_) delete helpViewer_.data();
        auto* viewer = new HelpViewer(ownerWidget(owner));
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        if (!viewer->load(helpFile)) {
            delete viewer;
            messageBox(MessageBoxRequest{"Cannot find the help file " + helpFile + ".", "Help", Icon::Error,
                                         Buttons::Ok, owner});
            return;
        }
        helpViewer_ = viewer;
    }
    helpViewer_->show();
    helpViewer_->raise();
    helpViewer_->activateWindow();
}

void QtBackend::shellOpen(Window*, const std::string& target) {
    // An argument list: the target is never read by a shell.
    QProcess::startDetached(QStringLiteral("xdg-open"), {toQString(target)});
}

}  // namespace vnk::platform::qt
