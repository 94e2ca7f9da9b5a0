/*
 * Gives screen readers two views of the client area that paint none of its content. ClientPicture
 * is exposed as a graphic with an image interface; ClientLines is exposed as a list whose items
 * are the drawn text lines. A factory installed once with QAccessible builds these interfaces. The
 * list makes one interface per line on demand, registers it, and deletes the registered ones when
 * it goes. ClientLines keeps its own copy of the lines and a current index, and raises reorder,
 * name-change and focus events only once a reader has asked for it.
 */
#include "platform/qt/qt_client_parts.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace vnk::qt {

namespace {

// Reported as a graphic whose image interface gives the widget's description, size and screen
// position, so a reader can describe the picture.
class PictureAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit PictureAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QString imageDescription() const override { return widget()->accessibleDescription(); }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }
};

// One line of a ClientLines, which owns no object of its own.
class LineAccessible : public QAccessibleInterface {
public:
    // Holds the list through a QPointer and a row number, not a line of its own. Each call reads
    // the list's current lines, and the item becomes invalid once the list is deleted or shrinks
    // below its row.
    LineAccessible(ClientLines* lines, int index) : lines_(lines), index_(index) {}

    bool isValid() const override { return lines_ && index_ < static_cast<int>(lines_->lines().size()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return lines_ ? lines_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(lines_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name && isValid() ? lines_->lines()[static_cast<std::size_t>(index_)].text
                                                   : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect box = lines_->lines()[static_cast<std::size_t>(index_)].box;
        // Boxes are in the client area's coordinates, so the list's parent, the client area, maps
        // them to the screen.
        return QRect(lines_->parentWidget()->mapToGlobal(box.topLeft()), box.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    // Only the current row is selected, and it is focused only while the list itself has the
    // keyboard focus.
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        s.focusable = true;
        s.selectable = true;
        s.readOnly = true;
        const bool current = lines_->current() == index_;
        s.selected = current;
        s.focused = current && lines_->hasFocus();
        s.invisible = !lines_->isVisible();
        return s;
    }

private:
    QPointer<ClientLines> lines_;
    int index_;
};

class LinesAccessible : public QAccessibleWidget {
public:
    // The interface is built only when a reader first asks for the list, so building it is what
    // switches announcements on.
    explicit LinesAccessible(ClientLines* lines) : QAccessibleWidget(lines, QAccessible::List) {
        lines->setListened();
    }
    ~LinesAccessible() override {
        for (QAccessible::Id id : items_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(lines()->lines().size()); }
    // Asking for row 3 with none made yet creates and registers rows 0 to 3. Later calls hand back
    // the registered object for the row, and the kept ids let the destructor delete them all.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        while (static_cast<int>(items_.size()) <= index) {
            auto* item = new LineAccessible(lines(), static_cast<int>(items_.size()));
            items_.push_back(QAccessible::registerAccessibleInterface(item));
        }
        return QAccessible::accessibleInterface(items_[static_cast<std::size_t>(index)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (QAccessible::accessibleInterface(items_[i]) == child) return static_cast<int>(i);
        }
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        return lines()->hasFocus() ? child(lines()->current()) : nullptr;
    }
    // Hit testing tries each row's screen rectangle in order and gives the first that contains the
    // point.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i) {
            if (child(i)->rect().contains(x, y)) return child(i);
        }
        return nullptr;
    }

private:
    ClientLines* lines() const { return static_cast<ClientLines*>(widget()); }
    mutable std::vector<QAccessible::Id> items_;
};

// Null for any other object leaves it to the interfaces Qt would otherwise use.
QAccessibleInterface* clientPartFactory(const QString&, QObject* object) {
    if (auto* lines = dynamic_cast<ClientLines*>(object)) return new LinesAccessible(lines);
    if (auto* picture = dynamic_cast<ClientPicture*>(object)) return new PictureAccessible(picture);
    return nullptr;
}

void installFactory() {
    // A function-local static runs the installation once, however many parts are built.
    static const bool installed = [] {
        QAccessible::installFactory(clientPartFactory);
        return true;
    }();
    (void)installed;
}

void tell(QAccessibleInterface* iface, QAccessible::Event what) {
    if (!iface) return;
    QAccessibleEvent event(iface, what);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

// --- ClientPicture ----------------------------------------------------------------

ClientPicture::ClientPicture(QWidget* parent) : QWidget(parent) {
    installFactory();
    // The mouse goes through to the client area underneath, and the picture never takes the
    // keyboard focus.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void ClientPicture::describe(const QRect& area, const QString& name, const QString& description) {
    setGeometry(area);
    // Each tells a listening reader of its change.
    if (accessibleName() != name) setAccessibleName(name);
    if (accessibleDescription() != description) setAccessibleDescription(description);
}

// --- ClientLines ------------------------------------------------------------------

ClientLines::ClientLines(const QString& name, QWidget* parent) : QWidget(parent) {
    installFactory();
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
}

ClientLines::~ClientLines() = default;

void ClientLines::setLines(const std::vector<TextLine>& lines) {
    std::vector<int> changed;
    // A row counts as changed when it is new or its text differs; a row that only moved its box is
    // not among them.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i >= lines_.size() || lines_[i].text != lines[i].text) changed.push_back(static_cast<int>(i));
    }
    // Example: [A, B, C] becoming [A, X, C] gives changed {1} with the count unchanged, so the
    // current line moves to 1 and its new name is announced. [A, B] becoming [A, B, C] counts as
    // reordered, so the current line stays put.
    const bool reordered = lines.size() != lines_.size();
    lines_ = lines;

    QRect bounds;
    for (const TextLine& line : lines_) bounds |= line.box;
    // Room for the focus frame around a line.
    const QRect room = parentWidget() ? parentWidget()->rect() : bounds;
    // The margins are two pixels left and right and one above and below, cut to the parent. With
    // no lines, the widget shrinks to one pixel at the origin.
    setGeometry(bounds.isEmpty() ? QRect(0, 0, 1, 1) : bounds.adjusted(-2, -1, 2, 1) & room);
    // When lines are removed, the current line falls back to the last one left, or to 0 when none
    // remain.
    if (current_ >= static_cast<int>(lines_.size())) current_ = std::max(0, static_cast<int>(lines_.size()) - 1);
    // The place goes to what the command changed, where it is said.
    const bool moved = !changed.empty() && !reordered;
    if (moved) current_ = changed.front();
    update();

    if (!listened_) return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    if (reordered) tell(list, QAccessible::ObjectReorder);
    for (int i : changed) {
        if (i < list->childCount()) tell(list->child(i), QAccessible::NameChanged);
    }
    if (moved && hasFocus()) announceFocus();
}

void ClientLines::moveTo(int line) {
    if (lines_.empty()) return;
    const int to = std::clamp(line, 0, static_cast<int>(lines_.size()) - 1);
    if (to == current_) return;
    current_ = to;
    update();
    announceFocus();
}

void ClientLines::announceFocus() {
    if (!listened_ || lines_.empty()) return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
    tell(list->child(current_), QAccessible::Focus);
}

void ClientLines::keyPressEvent(QKeyEvent* event) {
    const int page = 5;
    switch (event->key()) {
    case Qt::Key_Up: moveTo(current_ - 1); break;
    case Qt::Key_Down: moveTo(current_ + 1); break;
    case Qt::Key_PageUp: moveTo(current_ - page); break;
    case Qt::Key_PageDown: moveTo(current_ + page); break;
    case Qt::Key_Home: moveTo(0); break;
    case Qt::Key_End: moveTo(static_cast<int>(lines_.size()) - 1); break;
    // Other keys go unaccepted to QWidget, so they can travel on to the parent.
    default: QWidget::keyPressEvent(event); return;
    }
    event->accept();
}

void ClientLines::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    announceFocus();
}

void ClientLines::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void ClientLines::paintEvent(QPaintEvent*) {
    if (!hasFocus() || lines_.empty()) return;
    // The client area draws the lines; this draws only where the reader is.
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    // The box is moved from the client area's coordinates into this widget's and widened a pixel
    // each side. The margins set in setLines leave room for this.
    option.rect = lines_[static_cast<std::size_t>(current_)].box.translated(-pos()).adjusted(-1, 0, 1, 0);
    option.backgroundColor = palette().color(QPalette::Base);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

}  // namespace vnk::qt
