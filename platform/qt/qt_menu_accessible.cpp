/*
 * Gives screen readers a menu item interface for actions that describeMenuItem has tagged with a
 * key-binding list. describeMenuItem installs the factory once per process and gives the action an
 * empty list, and addKeyBinding appends shortcut texts to it. The factory then wraps only tagged
 * QActions in MenuItemAccessible. That interface names the item through menuItemName, offers the
 * bindings as its press action's keys, and finds the menu or menu bar showing the action through
 * the action's associated objects, using it for parent, window, geometry, focus and visibility.
 */
#include "platform/qt/qt_menu_accessible.h"

#include "platform/qt/qt_dialog_controls.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStringList>
#include <QVariant>

namespace vnk::qt {

namespace {

// The property's presence, even as an empty list, is what marks an action for the factory, so
// describeMenuItem sets an empty list rather than leaving it unset.
constexpr const char* kKeyBindings = "vnkKeyBindings";

class MenuItemAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    // action_ is a QPointer, so once the action is deleted the interface turns invalid and gives
    // empty texts and states.
    explicit MenuItemAccessible(QAction* action) : QAccessibleObject(action), action_(action) {}

    // An action not yet added to any menu or menu bar has no owner, so its interface is invalid.
    bool isValid() const override { return action_ && owner(); }
    QWindow* window() const override {
        QWidget* menu = owner();
        return menu && menu->window() ? menu->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!action_) return {};
        // "&New\tCtrl+N" gives "New": the hint after the tab and the mnemonic mark are both
        // dropped.
        if (t == QAccessible::Name) return menuItemName(action_->text());
        // The accelerator is the first binding added; value(0) gives an empty string when there is
        // none.
        if (t == QAccessible::Accelerator) return keyBindings().value(0);
        return {};
    }

    QRect rect() const override {
        QWidget* menu = owner();
        QRect r;
        // actionGeometry is in the menu's own coordinates; the translation below moves it to the
        // screen, and an owner that is neither kind leaves an empty rect.
        if (auto* popup = qobject_cast<QMenu*>(menu)) r = popup->actionGeometry(action_);
        if (auto* bar = qobject_cast<QMenuBar*>(menu)) r = bar->actionGeometry(action_);
        return menu ? r.translated(menu->mapToGlobal(QPoint(0, 0))) : QRect();
    }

    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QAccessible::State state() const override {
        QAccessible::State s;
        QWidget* menu = owner();
        if (!action_ || !menu) return s;
        // Hidden if either the menu or the action is hidden, so items of a closed popup read as
        // invisible.
        s.invisible = !menu->isVisible() || !action_->isVisible();
        s.disabled = !action_->isEnabled();
        s.focusable = true;
        // Only a popup's active action counts as focused; an item on the menu bar never reports
        // focus.
        if (auto* popup = qobject_cast<QMenu*>(menu)) s.focused = popup->activeAction() == action_;
        s.checkable = action_->isCheckable();
        s.checked = action_->isChecked();
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // --- QAccessibleActionInterface ---------------------------------------------
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        // A disabled item ignores the press, and any other action name does nothing.
        if (name == pressAction() && action_ && action_->isEnabled()) action_->trigger();
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        return name == pressAction() ? keyBindings() : QStringList();
    }

private:
    QStringList keyBindings() const { return action_ ? action_->property(kKeyBindings).toStringList() : QStringList(); }

    // The menu or menu bar that shows the item.
    QWidget* owner() const {
        if (!action_) return nullptr;
        // If the action sits in several menus, the first QMenu or QMenuBar in the list wins.
        for (QObject* o : action_->associatedObjects()) {
            if (qobject_cast<QMenu*>(o) || qobject_cast<QMenuBar*>(o)) return static_cast<QWidget*>(o);
        }
        return nullptr;
    }

    QPointer<QAction> action_;
};

QAccessibleInterface* menuItemFactory(const QString& className, QObject* object) {
    auto* action = qobject_cast<QAction*>(object);
    // Returning nullptr for any other object lets Qt fall back to its own interfaces, so untagged
    // actions keep the default behaviour.
    if (className != QLatin1String("QAction") || !action || !action->property(kKeyBindings).isValid()) return nullptr;
    return new MenuItemAccessible(action);
}

}  // namespace

QString menuItemName(const QString& text) {
    const qsizetype tab = text.indexOf(u'\t');
    // Only the text before the first tab is kept; withoutMnemonics then strips the mnemonic marks.
    return withoutMnemonics(tab < 0 ? text : text.left(tab));
}

void describeMenuItem(QAction& action) {
    // A function-local static runs the installation exactly once, however many items are
    // described.
    static const bool installed = [] {
        QAccessible::installFactory(menuItemFactory);
        return true;
    }();
    (void)installed;
    // Resets the list, so describing an action again drops bindings added earlier.
    action.setProperty(kKeyBindings, QStringList());
}

void addKeyBinding(QAction& action, const QKeySequence& keys) {
    QStringList bindings = action.property(kKeyBindings).toStringList();
    // PortableText gives the same string whatever the locale, e.g. "Ctrl+N".
    bindings.append(keys.toString(QKeySequence::PortableText));
    action.setProperty(kKeyBindings, bindings);
}

}  // namespace vnk::qt
