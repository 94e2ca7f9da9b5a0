#pragma once

#include "platform/gui/main_window.h"
#include "platform/qt/qt_window.h"

#include <QMainWindow>
#include <QPointer>

#include <map>

class QAction;
class QTimer;

namespace vnk::qt {

class ClientArea;
class QtMainWindow;

// The top-level window: its close box goes to the procedure, which decides.
class MainFrame : public QMainWindow {
public:
    explicit MainFrame(QtMainWindow& owner);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Local files only; the procedure hears of them once the drop has ended.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QtMainWindow& owner_;
};

class QtMainWindow : public gui::MainWindow, public QtWindow {
public:
    QtMainWindow(const gui::MainWindowDesc& desc, gui::MainWindowProc& proc);
    ~QtMainWindow() override;

    // --- MainWindow ---------------------------------------------------------------
    void setMenuItemEnabled(int id, bool enabled) override;
    bool isMenuItemEnabled(int id) const override;
    void setMenuItemText(int id, std::string_view text) override;
    void setMenuItemVisible(int id, bool visible) override;
    void blit(const raster::Surface& surface, const raster::Rect& source, int x, int y) override;
    void fillWhite(const raster::Rect& area) override;
    void textOut(int x, int y, std::string_view text) override;
    void describePicture(const raster::Rect& area, std::string_view name, std::string_view description) override;
    void setTimer(int id, int milliseconds) override;
    void killTimer(int id) override;
    void show() override;
    void close() override;
    void destroy() override;
    void postQuit(int code) override;
    int runMessageLoop() override;

    // --- QtWindow -----------------------------------------------------------------
    QWidget* topWidget() const override;
    QWidget* clientWidget() const override;

    // For tests and tools: the client picture and a repaint request.
    ClientArea* clientArea() const { return client_; }
    void invalidate(const raster::Rect& area);
    // The command of a shortcut or menu pick, sent only while its item is enabled.
    void command(int id);

private:
    friend class MainFrame;
    void closeBoxPressed();
    void filesDropped(const std::vector<std::string>& paths);

    gui::MainWindowProc& proc_;
    QPointer<MainFrame> frame_;
    ClientArea* client_ = nullptr;
    std::map<int, QAction*> items_;
    std::map<int, QTimer*> timers_;  // children of the frame
    bool destroyed_ = false;
    bool quitPosted_ = false;
    bool loopRunning_ = false;
    int quitCode_ = 0;
};

}  // namespace vnk::qt
