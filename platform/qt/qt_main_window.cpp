/*
 * Implements the main window on Qt. QtMainWindow owns a MainFrame holding the menu bar, a
 * fixed-size ClientArea and the keyboard shortcuts, and turns their events into calls on the
 * gui::MainWindowProc. The close box does not close the window: it calls onClose, and the program
 * decides whether to call destroy. destroy stops the timers, calls onDestroy and schedules the
 * frame's deletion; from then on destroyed_ blocks further proc calls. Methods check frame_ before
 * touching any widget. postQuit and runMessageLoop together let a quit posted before the loop
 * starts end that loop at once.
 */
#include "platform/qt/qt_main_window.h"

#include "platform/qt/qt_client_area.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_menu_accessible.h"
#include "platform/qt/qt_menu_bar.h"
#include "platform/qt/qt_text.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QLayout>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

namespace vnk::qt {

namespace {

// The local files a drag carries; none when anything else comes with them.
std::vector<std::string> localFiles(const QMimeData* data) {
    std::vector<std::string> paths;
    if (!data || !data->hasUrls()) return paths;
    for (const QUrl& url : data->urls()) {
        // One non-local URL empties the whole list, so a mixed drag is refused.
        if (!url.isLocalFile()) return {};
        paths.push_back(fromQString(url.toLocalFile()));
    }
    return paths;
}

}  // namespace

MainFrame::MainFrame(QtMainWindow& owner) : owner_(owner) {}

void MainFrame::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the frame open; the decision goes to the proc.
    event->ignore();
    owner_.closeBoxPressed();
}

void MainFrame::dragEnterEvent(QDragEnterEvent* event) {
    // Enter and move both test the drag, so the cursor shows a refusal over the window for any
    // drag that is not local files.
    if (!localFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainFrame::dragMoveEvent(QDragMoveEvent* event) {
    if (!localFiles(event->mimeData()).empty()) event->acceptProposedAction();
}

void MainFrame::dropEvent(QDropEvent* event) {
    std::vector<std::string> paths = localFiles(event->mimeData());
    if (paths.empty()) return;
    event->acceptProposedAction();
    // The drag's source waits for the drop to end: boxes and dialogs come after.
    QTimer::singleShot(0, this, [this, paths = std::move(paths)] { owner_.filesDropped(paths); });
}

QtMainWindow::QtMainWindow(const gui::MainWindowDesc& desc, gui::MainWindowProc& proc) : proc_(proc) {
    frame_ = new MainFrame(*this);
    // A fixed size: no maximise button, no resizing.
    frame_->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint);
    frame_->setWindowTitle(toQString(desc.title));
    frame_->setAcceptDrops(desc.acceptsFileDrops);
    if (!desc.className.empty()) frame_->setObjectName(toQString(desc.className));
    const QIcon icon = iconFor(desc.iconName);
    if (!icon.isNull()) frame_->setWindowIcon(icon);

    // The returned map from command id to menu action serves the enable, text and visible setters;
    // each item runs command(id).
    items_ = buildMenuBar(*frame_->menuBar(), desc.menu, [this](int id) { command(id); });

    client_ = new ClientArea(desc.clientWidth, desc.clientHeight,
                             [this](const raster::Rect& area) { proc_.onPaint(*this, area); });
    client_->offerLines(toQString(desc.textLinesName));
    frame_->setCentralWidget(client_);
    // The frame is fixed at its layout's size hint, so the client area's size decides the window's
    // size.
    frame_->layout()->setSizeConstraint(QLayout::SetFixedSize);

    for (const gui::Accelerator& accelerator : desc.accelerators) {
        const int id = accelerator.command;
        auto addShortcut = [&](const QKeySequence& keys) {
            // WindowShortcut makes the key work whenever the frame is the active window.
            auto* shortcut = new QShortcut(keys, frame_, nullptr, nullptr, Qt::WindowShortcut);
            QObject::connect(shortcut, &QShortcut::activated, frame_, [this, id] { command(id); });
        };
        const QKeySequence keys = keySequenceFor(accelerator.key, accelerator.modifiers);
        addShortcut(keys);
        // Only an accelerator with a matching menu item shows its key in the menu.
        if (auto item = items_.find(id); item != items_.end()) addKeyBinding(*item->second, keys);
        if (accelerator.key == gui::Key::Return) {
            // The keypad's Enter is Return too.
            addShortcut(QKeySequence(QKeyCombination(keys[0].keyboardModifiers() | Qt::KeypadModifier,
                                                     Qt::Key_Enter)));
        }
    }

    // onCreate comes last, once the menus, client area and shortcuts exist for the proc to use.
    proc_.onCreate(*this);
}

void QtMainWindow::filesDropped(const std::vector<std::string>& paths) {
    // A drop is delivered later through a zero-delay timer, so the window may be destroyed by
    // then.
    if (!destroyed_) proc_.onFilesDropped(*this, paths);
}

QtMainWindow::~QtMainWindow() {
    if (frame_) delete frame_.data();
}

void QtMainWindow::command(int id) {
    if (destroyed_) return;
    // A grayed item's shortcut does nothing; commands with no menu item always go.
    if (items_.count(id) && (!isMenuItemEnabled(id) || !items_.at(id)->isVisible())) return;
    proc_.onCommand(*this, id);
}

void QtMainWindow::setMenuItemEnabled(int id, bool enabled) {
    if (!frame_) return;  // the menu went with the frame
    auto it = items_.find(id);
    if (it != items_.end()) it->second->setEnabled(enabled);
}

void QtMainWindow::setMenuItemText(int id, std::string_view text) {
    if (!frame_) return;
    auto it = items_.find(id);
    if (it != items_.end()) it->second->setText(toQString(text));
}

void QtMainWindow::setMenuItemVisible(int id, bool visible) {
    if (!frame_) return;
    auto it = items_.find(id);
    if (it != items_.end()) it->second->setVisible(visible);
}

bool QtMainWindow::isMenuItemEnabled(int id) const {
    if (!frame_) return false;
    auto it = items_.find(id);
    return it != items_.end() && it->second->isEnabled();
}

void QtMainWindow::blit(const raster::Surface& surface, const raster::Rect& source, int x, int y) {
    if (frame_) client_->blit(surface, source, x, y);
}

void QtMainWindow::fillWhite(const raster::Rect& area) {
    if (frame_) client_->fillWhite(area);
}

void QtMainWindow::textOut(int x, int y, std::string_view text) {
    if (frame_) client_->textOut(x, y, text);
}

void QtMainWindow::describePicture(const raster::Rect& area, std::string_view name, std::string_view description) {
    if (frame_) {
        client_->describePicture(QRect(area.x, area.y, area.width, area.height), toQString(name),
                                 toQString(description));
    }
}

void QtMainWindow::invalidate(const raster::Rect& area) {
    if (frame_) client_->invalidate(area);
}

void QtMainWindow::setTimer(int id, int milliseconds) {
    if (!frame_ || destroyed_) return;
    // A new id inserts a null entry, so each timer is created once; calling again with the same id
    // restarts it with the new interval.
    QTimer*& timer = timers_[id];
    if (!timer) {
        // Parented to the frame, so the timer is deleted along with it.
        timer = new QTimer(frame_);
        QObject::connect(timer, &QTimer::timeout, frame_, [this, id] {
            if (!destroyed_) proc_.onTimer(*this, id);
        });
    }
    timer->start(milliseconds);
}

void QtMainWindow::killTimer(int id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // Deleted here only while the frame exists, since the frame's deletion takes its timers with
    // it; the map entry is erased either way.
    if (frame_) delete it->second;
    timers_.erase(it);
}

void QtMainWindow::show() {
    if (!frame_) return;
    frame_->show();
    frame_->raise();
    frame_->activateWindow();
}

void QtMainWindow::close() {
    // close takes the same path as the close box, so the proc still decides.
    if (frame_) closeBoxPressed();
}

void QtMainWindow::closeBoxPressed() {
    if (!destroyed_) proc_.onClose(*this);
}

void QtMainWindow::destroy() {
    // A second destroy does nothing.
    if (destroyed_) return;
    destroyed_ = true;
    for (auto& [id, timer] : timers_) {
        // Timers are stopped so none fires during or after onDestroy; the timeout handler also
        // checks destroyed_.
        if (frame_) timer->stop();
    }
    // onDestroy runs before the frame is hidden, while every widget still exists.
    proc_.onDestroy(*this);
    if (frame_) {
        frame_->hide();
        // Later: this may run inside one of the frame's own event handlers.
        frame_->deleteLater();
    }
}

void QtMainWindow::postQuit(int code) {
    quitPosted_ = true;
    quitCode_ = code;
    // Only a running loop is told. Qt keeps an exit asked for outside any loop
    // and would end every dialog and message box shown before the loop at once.
    if (loopRunning_) QCoreApplication::exit(code);
}

int QtMainWindow::runMessageLoop() {
    // A quit posted before the loop started ends it at once, as a queued quit message would.
    if (quitPosted_) return quitCode_;
    loopRunning_ = true;
    const int code = QApplication::exec();
    loopRunning_ = false;
    // A posted quit's code takes precedence over the code exec returns.
    return quitPosted_ ? quitCode_ : code;
}

QWidget* QtMainWindow::topWidget() const { return frame_.data(); }
// The client area is a child of the frame, so it is returned only while the frame exists.
QWidget* QtMainWindow::clientWidget() const { return frame_ ? client_ : nullptr; }

}  // namespace vnk::qt
