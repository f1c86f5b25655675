// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "unit2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include "accessible_roles.h"
#include "form_creation.h"
#include "window_frame.h"
#include "window_placement.h"

TAboutBox* AboutBox = nullptr;

TAboutBox* CreateAboutBox(QWidget* owner) {
  if (AboutBox) return AboutBox;
  return CreateForm(AboutBox, owner);
}

// A top-level window of its own, not a child widget of the main window:
// start-up destroys it. The platform ties it to the main window where only
// that keeps it off the task bar and minimises it with the program.
TAboutBox::TAboutBox(QWidget* owner) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), owner_(owner) {
  SetAccessibleRole(this, QAccessible::Dialog);
  setWindowTitle(QStringLiteral("Info"));
  setFixedSize(351, 217);
  setFont(ArialFont(16));
  setAutoFillBackground(true);

  Panel1 = new BevelPanel(this);
  Panel1->setGeometry(8, 8, 337, 177);
  ProgramIcon = new LogoPicture(Panel1);
  ProgramIcon->setGeometry(96, 112, 132, 41);
  const QFont small = ArialFont(13);
  ProductName = new CaptionLabel(Panel1, 16, 8, small, QStringLiteral("Produktname"));
  Copyright = new CaptionLabel(Panel1, 16, 48, small, QStringLiteral("Copyright"));
  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setGeometry(136, 192, 81, 25);
  OKButton->setFont(ArialFont(13));
  OKButton->setDefault(true);
  OKButton->setFocusPolicy(Qt::StrongFocus);
  Label1 = new CaptionLabel(Panel1, 208, 8, small, QStringLiteral("Tavimo\r\nFREEWARE"));
  Label3 = new CaptionLabel(Panel1, 208, 48, small, QStringLiteral("Tavimo-Team\r\nAugust 2001"));
  Label4 = new CaptionLabel(Panel1, 16, 88, small,
                            QStringLiteral("Bei Fragen und Anregungen:       tavimo@example.org"));
  Label5 = new CaptionLabel(Panel1, 40, 152, ArialFont(16, true), QStringLiteral("Downloaded from tavimo.example.org"));
  Panel1->setAccessibleName(QStringLiteral("Produktinformation"));
  OKButton->setAccessibleName(QStringLiteral("OK"));
  setTabOrder(Panel1, OKButton);
  OKButton->installEventFilter(this);
  Panel1->installEventFilter(this);
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(); });
  OKButton->setFocus();  // the active control
  platform::UseToolWindowFrame(this);
  platform::KeepWithOwner(this, owner);
  FormCreate();
}

void TAboutBox::FormCreate() {}

void TAboutBox::OKButtonClick() { Close(); }

// At the first showing: centred on the primary screen, then on the monitor
// that holds the program's active window. Later: where it was, moved onto
// the active window's monitor when it lies on another one.
void TAboutBox::place() {
  QWidget* active = QApplication::activeWindow() ? QApplication::activeWindow() : owner_;
  QScreen* primary = QGuiApplication::primaryScreen();
  QScreen* target = active ? active->screen() : primary;
  if (!placed_) {
    placed_ = true;
    move(CentredPosition((target ? target : primary)->geometry(), size()));
    return;
  }
  QScreen* current = QGuiApplication::screenAt(geometry().center());
  if (current && target && current != target) {
    move(PositionOnMonitor(pos(), current->geometry(), target->geometry(), size()));
  }
}

// A window that the window manager has minimised is shown again too, in
// its normal state, where it was.
void TAboutBox::Show() {
  if (isHidden()) {
    place();
    show();
  } else if (isMinimized()) {
    showNormal();
  }
  raise();
  activateWindow();
}

void TAboutBox::Close() {
  const bool wasActive = isActiveWindow();
  if (isVisible()) platform::PrepareToHide(this);
  hide();
  if (wasActive && owner_) owner_->activateWindow();
}

void TAboutBox::closeEvent(QCloseEvent* event) {
  event->ignore();  // the close action is "hide"; nothing is destroyed
  Close();
}

// The window's keys come before the controls' own: the button would click on
// Enter with Shift or Ctrl too, and move among buttons on the arrow keys.
bool TAboutBox::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == OKButton || watched == Panel1)) {
    return handleKey(static_cast<QKeyEvent*>(event));
  }
  return QWidget::eventFilter(watched, event);
}

bool TAboutBox::handleKey(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!(modifiers & (Qt::ShiftModifier | Qt::ControlModifier))) OKButton->click();
      return true;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
      (OKButton->hasFocus() ? static_cast<QWidget*>(Panel1) : OKButton)->setFocus(Qt::OtherFocusReason);
      return true;
    default:
      return false;  // Space on OK presses it; Escape and the rest do nothing
  }
}

// Tab and Shift+Tab go to OK, the only tab stop.
bool TAboutBox::focusNextPrevChild(bool) {
  OKButton->setFocus(Qt::TabFocusReason);
  return true;
}

// Every showing, also the one that restores the window with the main
// window, carries the desktop's word to leave it off the task bar from the
// window's first map on, and is in the normal state: the window manager may
// have minimised the window before it was hidden (and giving back the state
// maps it at once).
void TAboutBox::setVisible(bool visible) {
  const bool showing = visible && !isVisible();
  if (showing) {
    platform::StayOffTaskBar(this, platform::ShowStep::Before);
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  }
  QWidget::setVisible(visible);
  if (showing) platform::StayOffTaskBar(this, platform::ShowStep::After);
}
