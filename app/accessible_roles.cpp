// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "accessible_roles.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "logo_picture.h"
#include "unit1.h"
#include "unit2.h"

namespace {

// The About panel: focusable, although only the arrow keys focus it (a
// click or Tab does not).
class AccessiblePanel : public QAccessibleWidget {
 public:
  explicit AccessiblePanel(QWidget* panel) : QAccessibleWidget(panel, QAccessible::Pane) {}
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.focusable = true;
    return state;
  }
};

QAccessibleInterface* interfaceFor(const QString&, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (dynamic_cast<TForm1*>(widget)) return new QAccessibleWidget(widget, QAccessible::Window);  // a frame
  if (dynamic_cast<TAboutBox*>(widget)) return new QAccessibleWidget(widget, QAccessible::Dialog);
  if (dynamic_cast<LogoPicture*>(widget)) return new QAccessibleWidget(widget, QAccessible::Graphic);
  if (dynamic_cast<BevelPanel*>(widget)) return new AccessiblePanel(widget);
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() { QAccessible::installFactory(interfaceFor); }
