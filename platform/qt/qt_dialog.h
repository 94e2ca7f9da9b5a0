#pragma once

#include "platform/gui/dialog.h"
#include "platform/qt/qt_dialog_units.h"
#include "platform/qt/qt_window.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QEventLoop;
class QListWidget;

namespace vnk::qt {

class QtDialog;

// The dialog's window: keys, the close box and the context menu go to QtDialog.
class DialogWindow : public QDialog {
public:
    DialogWindow(QtDialog& owner, QWidget* parent);

    void reject() override;
    // For tests and tools: the dialog this window shows.
    QtDialog& dialog() const { return owner_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QtDialog& owner_;
};

// A modal dialog built from a template; the procedure works on it by control id.
class QtDialog : public gui::Dialog, public QtWindow {
public:
    QtDialog(const gui::DialogTemplate& dialogTemplate, gui::Window* owner, gui::DialogProc& proc);
    ~QtDialog() override;

    // onInit, then the modal loop until end(); gives end's value.
    int run();

    // For tests and tools.
    QDialog* window() const { return window_.data(); }
    QWidget* control(int id) const;
    QWidget* controlAt(std::size_t index) const;  // by place in the template
    const DialogUnits& units() const { return units_; }

    // --- Dialog ---------------------------------------------------------------------
    std::string text(int id) const override;
    void setText(int id, std::string_view text) override;
    void setFocus(int id) override;
    int focusedId() const override;
    void enable(int id, bool enabled) override;
    bool isEnabled(int id) const override;
    void setDefaultButton(int id) override;
    void setAccessibleName(int id, std::string_view name) override;
    std::string accessibleName(int id) const override;
    bool isChecked(int id) const override;
    void setChecked(int id, bool checked) override;
    void setFillColor(int id, raster::Rgb32 color) override;
    std::optional<raster::Rgb32> fillColor(int id) const override;
    void setPicture(int id, const raster::Surface& picture) override;
    const raster::Surface* picture(int id) const override;
    int listAdd(int id, std::string_view text) override;
    std::vector<int> listAddMany(int id, std::span<const std::string> texts) override;
    void listDelete(int id, int position) override;
    void listSelect(int id, int position) override;
    int listSelection(int id) const override;
    int listCount(int id) const override;
    std::string listText(int id, int position) const override;
    unsigned userActions() const override { return userActions_; }
    int width() const override;
    int height() const override;
    void resize(int width, int height) override;
    std::shared_ptr<gui::CommandPost> commandPost() override;
    void end(int result) override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    bool isMinimized() const override;
    void appendSystemMenuItem(std::string_view text, int id) override;
    void setIcon(std::string_view imageName) override;
    void acceptDroppedFiles(bool accept) override;
    void setTimer(int id, unsigned milliseconds) override;
    void killTimer(int id) override;

    // --- QtWindow -------------------------------------------------------------------
    QWidget* topWidget() const override { return window_.data(); }
    QWidget* clientWidget() const override { return window_.data(); }

private:
    friend class DialogWindow;

    struct Control {
        gui::ControlTemplate desc;
        QWidget* widget = nullptr;
        std::string text;  // statics, buttons and group boxes
        std::optional<raster::Surface> picture;  // given to a built-in picture's control
        int labelIndex = -1;       // the static text that names it
        bool namedByText = false;  // called by its own text
        raster::Rect place;  // in pixels at the template's size
    };
    struct SystemMenuItem {
        std::string text;
        int id = 0;
    };

    void build(const gui::DialogTemplate& dialogTemplate, gui::Window* owner);
    void connectControl(Control& control);
    void place(const gui::DialogTemplate& dialogTemplate, gui::Window* owner);
    Control* find(int id);
    const Control* find(int id) const;
    const Control* controlOf(const QObject* widget) const;
    // The titled group box whose frame holds the control, innermost first; none.
    const Control* groupHolding(std::size_t index) const;
    QListWidget* listOf(int id) const;  // nullptr when id is no list box
    void focusFirstTabStop();
    void addKeys(const std::vector<gui::DialogKey>& keys);
    void keysPressed(const gui::DialogKey& key);
    // The controls follow the dialog's size by their rules.
    void followSize();

    void send(int id, int notification);
    void pressEnter();
    void cancel();
    void showSystemMenu(const QPoint& globalPosition);
    void controlEvent(const Control& control, QEvent* event);
    // A drag or drop over the dialog or any control: true when it was taken.
    bool dragEvent(QEvent* event);

    gui::DialogProc& proc_;
    std::map<int, std::unique_ptr<QTimer>> timers_;
    QPointer<DialogWindow> window_;
    DialogUnits units_;
    std::vector<Control> controls_;
    std::vector<SystemMenuItem> systemMenu_;
    bool hasSystemMenu_ = true;
    int defaultButton_ = -1;  // id; -1: none
    QSize templateSize_;
    std::shared_ptr<gui::CommandPost> post_;
    QEventLoop* loop_ = nullptr;
    bool started_ = false;       // notifications go out once the controls are built
    bool programChange_ = false; // a change by the program, not the user
    unsigned userActions_ = 0;   // key and mouse presses that reached a control
    bool pressCounted_ = false;  // the coming mouse press was counted when it moved the focus
    bool acceptsDrops_ = false;
    bool ended_ = false;
    int result_ = 0;
};

}  // namespace vnk::qt
