// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "unit2.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPen>
#include <QScreen>
#include <algorithm>

#include "unit1.h"
#include "window_functions.h"
#include "windows_frame.h"

#if defined(TAVIMO_WITH_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#define TAVIMO_HAS_XCB 1
#else
#define TAVIMO_HAS_XCB 0
#endif

TAboutBox* AboutBox = nullptr;

TAboutBox* CreateAboutBox(QWidget* owner) {
  if (AboutBox) return AboutBox;
  try {
    new TAboutBox(owner);  // assigns AboutBox before its controls are built
  } catch (...) {
    AboutBox = nullptr;
    throw;
  }
  // Closed (hidden) by the window manager's close request, and minimised
  // with the desktop's own means; never moved, resized or maximised.
  new WindowFunctions(AboutBox, MotifHints::kFunctionMinimize | MotifHints::kFunctionClose, 0);
  UseToolWindowFrame(AboutBox);  // off the task bar and Alt+Tab on Windows
  return AboutBox;
}

// No focus by a click or Tab: the arrow keys alone move the focus here.
BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void BevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = palette().color(QPalette::Dark), highlight = palette().color(QPalette::Light);
  const int right = width() - 1, bottom = height() - 1;
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // Outer ring lowered, inner ring raised: an etched groove.
  auto ring = [&](int inset, const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(inset, inset, right - inset, inset);
    painter.drawLine(inset, inset, inset, bottom - inset);
    painter.setPen(bottomRight);
    painter.drawLine(inset, bottom - inset, right - inset, bottom - inset);
    painter.drawLine(right - inset, inset, right - inset, bottom - inset);
  };
  ring(0, shadow, highlight);
  ring(1, highlight, shadow);
  // A dotted frame inside the groove: the user sees that the keys go here,
  // where Space does nothing and Enter still presses OK.
  if (hasFocus()) {
    painter.setPen(QPen(palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(3, 3, -4, -4));
  }
}

// An ordinary top-level window, not one transient for the main window: the
// main window may cover it when clicked. The owner destroys it.
TAboutBox::TAboutBox(QWidget* owner) : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint), owner_(owner) {
  AboutBox = this;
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
  FormCreate();
}

void TAboutBox::FormCreate() {}

void TAboutBox::OKButtonClick() { AboutBox->Close(); }

QPoint CentredPosition(const QRect& screen, const QSize& window) {
  return screen.topLeft() + QPoint(std::max(0, (screen.width() - window.width()) / 2),
                                   std::max(0, (screen.height() - window.height()) / 2));
}

QPoint PositionOnMonitor(const QPoint& position, const QRect& from, const QRect& to, const QSize& window) {
  QPoint moved = to.topLeft() + (position - from.topLeft());
  moved.setX(std::min(moved.x(), to.right() + 1 - window.width()));
  moved.setY(std::min(moved.y(), to.bottom() + 1 - window.height()));
  return moved;
}

// At the first showing: centred on the primary screen, then on the monitor
// that holds the program's active window. Later: where it was, moved onto
// the active window's monitor when it lies on another one.
void TAboutBox::place() {
  QWidget* active = QApplication::activeWindow() ? QApplication::activeWindow() : Form1;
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
  hide();
  if (wasActive && Form1) Form1->activateWindow();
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

// A window of its own would get a task-bar entry: the window manager is
// told to leave it off the task bar and the pager by the state property on
// the unmapped window, which it reads when the window is mapped, and by a
// request to the root window for the mapped one. X11 only, and only with a
// connection: the offscreen platform answers the X11 interface without one.
void TAboutBox::stayOffTaskBar(bool mapped) {
#if TAVIMO_HAS_XCB
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return;
  auto atom = [connection](const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    free(reply);
    return result;
  };
  const xcb_atom_t state = atom("_NET_WM_STATE");
  const xcb_atom_t wanted[] = {atom("_NET_WM_STATE_SKIP_TASKBAR"), atom("_NET_WM_STATE_SKIP_PAGER")};
  const auto window = static_cast<xcb_window_t>(winId());
  if (!mapped) {
    xcb_get_property_reply_t* current = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr);
    const auto* atoms = current ? static_cast<const xcb_atom_t*>(xcb_get_property_value(current)) : nullptr;
    const int count = current ? xcb_get_property_value_length(current) / 4 : 0;
    for (const xcb_atom_t add : wanted) {
      if (std::find(atoms, atoms + count, add) == atoms + count) {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, state, XCB_ATOM_ATOM, 32, 1, &add);
      }
    }
    free(current);
  } else {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = state;
    request.data.data32[0] = 1;  // add
    request.data.data32[1] = wanted[0];
    request.data.data32[2] = wanted[1];
    request.data.data32[3] = 1;  // from an application
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
  }
  xcb_flush(connection);
#else
  (void)mapped;
#endif
}

// Every showing, also the one that restores the window with the main
// window, carries the state from the window's first map on, and is in the
// normal state: the window manager may have minimised the window before it
// was hidden.
void TAboutBox::setVisible(bool visible) {
  const bool mapping = visible && !isVisible();
  if (mapping) {
    stayOffTaskBar(false);
    setWindowState(windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
  }
  QWidget::setVisible(visible);
  if (mapping) stayOffTaskBar(true);
}
