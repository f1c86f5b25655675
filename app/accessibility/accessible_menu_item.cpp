// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "accessible_menu_item.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QKeySequence>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace {

constexpr const char* kNameProperty = "tavimoAccessibleName";

// The caption without its accelerator marks, as Qt's own item reads it.
QString withoutMarks(const QString& caption) {
  QString text;
  for (qsizetype i = 0; i < caption.size(); ++i) {
    if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
    text += caption[i];
  }
  return text;
}

// An item of the main window's menu bar. Qt's own takes the item under the
// pointer for the focused one; in the bar's keyboard mode the focused item
// is the highlighted one. An item given a name of its own answers with it.
class MenuBarItem : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuBarItem(QMenuBar* bar, const MenuBarKeyboardMode* mode, QAction* item) : bar_(bar), mode_(mode), item_(item) {}

  bool isValid() const override { return bar_ && item_; }
  QObject* object() const override { return item_; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    if (!item_) return {};
    switch (t) {
      case QAccessible::Name: {
        const QVariant name = item_->property(kNameProperty);
        return name.isValid() ? name.toString() : withoutMarks(item_->text());
      }
      case QAccessible::Accelerator: return QKeySequence::mnemonic(item_->text()).toString(QKeySequence::NativeText);
      default: return {};
    }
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
    const QAction* current = !bar_                    ? nullptr
                             : mode_->inKeyboardMode() ? mode_->highlightedItem()
                                                       : bar_->activeAction();
    s.focused = s.selected = current && current == item_;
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
  const MenuBarKeyboardMode* mode_;  // the bar's, while bar_ lives
  QPointer<QAction> item_;
};

QAccessibleInterface* menuBarItemFactory(const QString& className, QObject* object) {
  auto* item = qobject_cast<QAction*>(object);
  auto* bar = item ? qobject_cast<QMenuBar*>(item->parent()) : nullptr;
  const auto* mode = dynamic_cast<const MenuBarKeyboardMode*>(bar);
  if (className != QLatin1String("QAction") || !mode) return nullptr;
  return new MenuBarItem(bar, mode, item);
}

}  // namespace

void MakeMenuBarItemsAccessible() {
  static const bool installed = (QAccessible::installFactory(menuBarItemFactory), true);
  (void)installed;
}

void SetAccessibleName(QAction* item, const QString& name) {
  MakeMenuBarItemsAccessible();
  item->setProperty(kNameProperty, name);
}
