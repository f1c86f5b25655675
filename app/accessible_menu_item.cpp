// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "accessible_menu_item.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace {

// Describes the menu bar's actions to Qt's accessibility layer. Qt asks the installed factory
// about an object, and for an action whose parent is a MenuBar it gets a MenuBarItem, which reads
// name, state and place afresh from the bar and the action at each query. A name given through
// SetAccessibleName is kept on the action itself, as a dynamic property under this key, and text()
// reads it back.
constexpr const char* kNameProperty = "tavimoAccessibleName";

// Qt's own menu-bar item takes its name from the caption; this one answers
// with the name and otherwise behaves like it.
class NamedMenuBarItem : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  NamedMenuBarItem(QMenuBar* bar, QAction* item) : bar_(bar), item_(item) {}

  bool isValid() const override { return bar_ && item_; }
  QObject* object() const override { return item_; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name && item_ ? item_->property(kNameProperty).toString() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect place = bar_->actionGeometry(item_);
    return {bar_->mapToGlobal(place.topLeft()), place.size()};
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.focusable = true;
    s.disabled = !item_ || !item_->isEnabled();
    s.invisible = !item_ || !item_->isVisible();
    s.focused = s.selected = bar_ && bar_->activeAction() == item_;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && item_ && item_->isEnabled()) item_->trigger();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QMenuBar> bar_;
  QPointer<QAction> item_;
};

QAccessibleInterface* namedItemFactory(const QString& className, QObject* object) {
  auto* item = qobject_cast<QAction*>(object);
  auto* bar = item ? qobject_cast<QMenuBar*>(item->parent()) : nullptr;
  if (className != QLatin1String("QAction") || !bar || !item->property(kNameProperty).isValid()) return nullptr;
  return new NamedMenuBarItem(bar, item);
}

}  // namespace

void SetAccessibleName(QAction* item, const QString& name) {
  static const bool installed = (QAccessible::installFactory(namedItemFactory), true);
  (void)installed;
  item->setProperty(kNameProperty, name);
}
