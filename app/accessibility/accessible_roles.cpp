// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "accessible_roles.h"

#include <QAccessibleWidget>
#include <QVariant>
#include <QWidget>

namespace {

constexpr const char* kRoleProperty = "tavimoAccessibleRole";
constexpr const char* kFocusableProperty = "tavimoAccessibleFocusable";

// A widget with a role of its own, focusable where the widget says so,
// although its focus policy may admit only some keys.
class RoleWidget : public QAccessibleWidget {
 public:
  RoleWidget(QWidget* widget, QAccessible::Role role, bool focusable)
      : QAccessibleWidget(widget, role), focusable_(focusable) {}
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    if (focusable_) state.focusable = true;
    return state;
  }

 private:
  bool focusable_;
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  const QVariant role = object->property(kRoleProperty);
  if (!role.isValid()) return nullptr;
  return new RoleWidget(static_cast<QWidget*>(object), static_cast<QAccessible::Role>(role.toInt()),
                        object->property(kFocusableProperty).toBool());
}

}  // namespace

void SetAccessibleRole(QWidget* widget, QAccessible::Role role, bool focusable) {
  static const bool installed = (QAccessible::installFactory(interfaceFor), true);
  (void)installed;
  widget->setProperty(kRoleProperty, static_cast<int>(role));
  widget->setProperty(kFocusableProperty, focusable);
}
