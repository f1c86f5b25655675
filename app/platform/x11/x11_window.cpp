// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "x11_window.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "x11_connection.h"
#include "x11_event_reader.h"

namespace x11 {

namespace {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_window_t windowOf(QWidget* window) { return static_cast<xcb_window_t>(window->winId()); }

xcb_window_t rootOf(xcb_connection_t* connection) {
  return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// A window property as bytes; empty when it is missing.
QByteArray propertyOf(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr),
      &std::free);
  if (!reply) return {};
  return QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                    xcb_get_property_value_length(reply.get()));
}

// Whether the window manager that announces itself on the root window is
// IceWM.
bool managedByIceWm(xcb_connection_t* connection) {
  Atoms& atoms = QtAtoms();
  const QByteArray check = propertyOf(connection, rootOf(connection), atoms("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.size() != 4) return false;
  xcb_window_t manager = 0;
  std::memcpy(&manager, check.constData(), 4);
  return propertyOf(connection, manager, atoms("_NET_WM_NAME"), atoms("UTF8_STRING")).startsWith("IceWM");
}

// IceWM's Alt+Tab list ignores _NET_WM_STATE_SKIP_PAGER; it leaves out
// windows whose option "ignoreQuickSwitch" is set, which a client may ask
// for on the root window by the window's role (icewmhint's property; IceWM
// reads and deletes it, and keeps the option for every later map).
void askIceWmToLeaveOutOfQuickSwitch(xcb_connection_t* connection, QWidget* window) {
  if (!managedByIceWm(connection)) return;
  // A role of the program's own, so that no other program's window matches.
  if (window->windowRole().isEmpty()) {
    window->setWindowRole(QCoreApplication::applicationName() + u'-' + window->windowTitle().toLower());
  }
  const QByteArray role = window->windowRole().toLatin1();
  const QByteArray hint = role + '\0' + "ignoreQuickSwitch" + '\0' + "1" + '\0';
  const xcb_atom_t property = QtAtoms()("_ICEWM_WINOPTHINT");
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, rootOf(connection), property, property, 8,
                      static_cast<std::uint32_t>(hint.size()), hint.constData());
}

}  // namespace

void WriteMotifHints(QWidget* window, std::uint32_t functions, std::uint32_t decorations) {
  xcb_connection_t* connection = QtConnection();
  if (!connection || !window->windowHandle()) return;
  const xcb_atom_t hintsAtom = QtAtoms()("_MOTIF_WM_HINTS");
  if (hintsAtom == XCB_ATOM_NONE) return;
  constexpr std::uint32_t kHasFunctions = 1, kHasDecorations = 2;
  // flags, functions, decorations, input mode, status
  const std::uint32_t hints[5] = {kHasFunctions | kHasDecorations, functions, decorations, 0, 0};
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowOf(window), hintsAtom, hintsAtom, 32, 5, hints);
  xcb_flush(connection);
}

void SkipTaskBarAndPager(QWidget* window, bool mapped) {
  xcb_connection_t* connection = QtConnection();
  if (!connection) return;
  Atoms& atoms = QtAtoms();
  const xcb_atom_t state = atoms("_NET_WM_STATE");
  const xcb_atom_t wanted[] = {atoms("_NET_WM_STATE_SKIP_TASKBAR"), atoms("_NET_WM_STATE_SKIP_PAGER")};
  const xcb_window_t id = windowOf(window);
  if (!mapped) {
    askIceWmToLeaveOutOfQuickSwitch(connection, window);
    const Reply<xcb_get_property_reply_t> current(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, id, state, XCB_ATOM_ATOM, 0, 64), nullptr),
        &std::free);
    const auto* atomsSet = current ? static_cast<const xcb_atom_t*>(xcb_get_property_value(current.get())) : nullptr;
    const int count = current ? xcb_get_property_value_length(current.get()) / 4 : 0;
    for (const xcb_atom_t add : wanted) {
      if (std::find(atomsSet, atomsSet + count, add) == atomsSet + count) {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, state, XCB_ATOM_ATOM, 32, 1, &add);
      }
    }
  } else {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = id;
    request.type = state;
    request.data.data32[0] = 1;  // add
    request.data.data32[1] = wanted[0];
    request.data.data32[2] = wanted[1];
    request.data.data32[3] = 1;  // from an application
    xcb_send_event(connection, 0, rootOf(connection), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
  }
  xcb_flush(connection);
}

void WriteIconName(QWidget* window, const QString& text) {
  xcb_connection_t* connection = QtConnection();
  if (!connection || !window->testAttribute(Qt::WA_WState_Created)) return;  // written when it is made
  // A text property of type STRING holds Latin-1.
  const QByteArray latin1 = text.toLatin1();
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, windowOf(window), XCB_ATOM_WM_ICON_NAME, XCB_ATOM_STRING, 8,
                      static_cast<std::uint32_t>(latin1.size()), latin1.constData());
  xcb_flush(connection);
}

namespace {

// Gives a fixed-size window its size back when another client changed it
// (no window manager stops one), before Qt sees the change: the size Qt
// lays out and paints never exceeds the one Qt wrote into WM_NORMAL_HINTS.
class FixedSizeKeeper final : public QAbstractNativeEventFilter {
 public:
  explicit FixedSizeKeeper(QWidget* window) : window_(window) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || !window_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_CONFIGURE_NOTIFY) return false;
    const auto* notify = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
    if (!window_->testAttribute(Qt::WA_WState_Created) || notify->window != windowOf(window_)) return false;
    const std::optional<std::pair<std::uint32_t, std::uint32_t>> fixed = fixedSize(notify->window);
    if (!fixed || (notify->width == fixed->first && notify->height == fixed->second)) return false;
    // Asked once for each change of size the server made, as the event
    // reader counts them: Qt merges a window's waiting notifications into
    // the last one, which may be a window manager's sent copy (icewm sends
    // one after each resize). A window manager that refuses the size asked
    // for answers with a sent notification of the size it keeps, which
    // asks nothing more.
    // A maximised or full-screen state is given back instead (the window
    // manager then restores the size it kept): a size asked for now would
    // replace the place it keeps for the normal state (icewm).
    const std::uint32_t resizes = ServerResizes(notify->window);
    if (resizes != askedAtResize_ && !heldMaximised(notify->window, notify->width, notify->height)) {
      askedAtResize_ = resizes;
      const std::uint32_t size[] = {fixed->first, fixed->second};
      xcb_configure_window(QtConnection(), notify->window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
      xcb_flush(QtConnection());
    }
    return notify->width > fixed->first || notify->height > fixed->second;
  }

 private:
  // The equal minimum and maximum size of the window's WM_NORMAL_HINTS.
  static std::optional<std::pair<std::uint32_t, std::uint32_t>> fixedSize(xcb_window_t id) {
    xcb_connection_t* connection = QtConnection();
    const Reply<xcb_get_property_reply_t> hints(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, id, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 9),
                               nullptr),
        &std::free);
    if (!hints || hints->format != 32 || xcb_get_property_value_length(hints.get()) < 9 * 4) return std::nullopt;
    const auto* field = static_cast<const std::uint32_t*>(xcb_get_property_value(hints.get()));
    constexpr std::uint32_t kMinSize = 16, kMaxSize = 32;  // flags of the minimum and maximum size
    if ((field[0] & (kMinSize | kMaxSize)) != (kMinSize | kMaxSize)) return std::nullopt;
    if (field[5] != field[7] || field[6] != field[8] || field[7] == 0) return std::nullopt;
    return std::pair{field[7], field[8]};
  }

  // Whether the window manager holds the window full screen, or maximised
  // with the work area filled, frame included, in the direction held. The
  // state alone does not tell: sway's XWayland keeps the maximised state a
  // client asked for on a floating window it never maximised.
  static bool heldMaximised(xcb_window_t id, std::uint32_t width, std::uint32_t height) {
    xcb_connection_t* connection = QtConnection();
    Atoms& atoms = QtAtoms();
    const QByteArray state = propertyOf(connection, id, atoms("_NET_WM_STATE"), XCB_ATOM_ATOM);
    bool vertical = false, horizontal = false;
    for (int at = 0; at + 4 <= state.size(); at += 4) {
      xcb_atom_t value = XCB_ATOM_NONE;
      std::memcpy(&value, state.constData() + at, 4);
      if (value == atoms("_NET_WM_STATE_FULLSCREEN")) return true;
      vertical = vertical || value == atoms("_NET_WM_STATE_MAXIMIZED_VERT");
      horizontal = horizontal || value == atoms("_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    if (!vertical && !horizontal) return false;
    const auto frame = cardinalsOf(id, atoms("_NET_FRAME_EXTENTS"), 4);  // left, right, top, bottom
    auto area = cardinalsOf(rootOf(connection), atoms("_NET_WORKAREA"), 4);  // x, y, width, height
    if (area[2] == 0 || area[3] == 0) {
      const Reply<xcb_get_geometry_reply_t> root(
          xcb_get_geometry_reply(connection, xcb_get_geometry(connection, rootOf(connection)), nullptr), &std::free);
      if (!root) return true;
      area[2] = root->width;
      area[3] = root->height;
    }
    return (horizontal && width + frame[0] + frame[1] >= area[2]) || (vertical && height + frame[2] + frame[3] >= area[3]);
  }

  // The first `count` CARDINALs of a property, zero where it has fewer.
  static std::array<std::uint32_t, 4> cardinalsOf(xcb_window_t id, xcb_atom_t property, int count) {
    std::array<std::uint32_t, 4> values{};
    const QByteArray value = propertyOf(QtConnection(), id, property, XCB_ATOM_CARDINAL);
    std::memcpy(values.data(), value.constData(), static_cast<std::size_t>(std::min<qsizetype>(value.size(), 4 * count)));
    return values;
  }

  QPointer<QWidget> window_;
  std::uint32_t askedAtResize_ = 0;  // the server's count of resizes when the size was last asked for
};

// Keeps a shown modal box the active window and on top, where the window
// manager gives a window that the box blocks the activation or the focus.
// kwin activates a blocked window when it is clicked: kwin gives the box the
// focus, but Qt then gives the clicked window the X focus itself (a dialog's
// owner counts as its ancestor), which kwin takes for an activation; and as
// kwin still waits for the box to get the focus, it drops every request to
// activate the box. The program, holding the focus, hands it to the box
// itself (as the ICCCM lets a client that has the focus), and asks the
// window manager too, once for each such change. sway's XWayland gives the
// clicked window the focus, raises it, and answers Qt's request to activate
// the box only by marking it urgent: when the focus is still elsewhere a
// moment later, the box is mapped anew, which every manager focuses and
// stacks on top.
class ModalBoxKeeper final : public QAbstractNativeEventFilter {
 public:
  explicit ModalBoxKeeper(QWidget* box) : box_(box) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || !shown()) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7F) {
      case XCB_PROPERTY_NOTIFY:
        onPropertyChanged(*reinterpret_cast<const xcb_property_notify_event_t*>(event));
        break;
      case XCB_FOCUS_IN:
        onFocusIn(*reinterpret_cast<const xcb_focus_in_event_t*>(event));
        break;
      default:
        break;
    }
    return false;
  }

 private:
  static constexpr int kAnswerTime = 200;  // ms the window manager has to honour Qt's activation request

  bool shown() const {
    return box_ && box_->isVisible() && box_->testAttribute(Qt::WA_WState_Created) &&
           QGuiApplication::modalWindow() == box_->windowHandle();
  }

  // Whether the window is another of the program's top-level windows.
  bool blocked(xcb_window_t id) const {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](QWidget* window) {
      return window != box_ && window->testAttribute(Qt::WA_WState_Created) && windowOf(window) == id;
    });
  }

  void onPropertyChanged(const xcb_property_notify_event_t& notify) {
    xcb_connection_t* connection = QtConnection();
    const xcb_atom_t activeAtom = QtAtoms()("_NET_ACTIVE_WINDOW");
    if (notify.atom != activeAtom || notify.window != rootOf(connection)) return;
    const QByteArray value = propertyOf(connection, notify.window, activeAtom, XCB_ATOM_WINDOW);
    if (value.size() < 4) return;
    xcb_window_t active = XCB_NONE;
    std::memcpy(&active, value.constData(), 4);
    if (active == XCB_NONE || !blocked(active)) return;
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = windowOf(box_);
    request.type = activeAtom;
    request.data.data32[0] = 1;  // from an application
    request.data.data32[1] = notify.time;
    request.data.data32[2] = active;  // the requestor's active window
    xcb_send_event(connection, 0, notify.window, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    if (focusedWindow() == active) xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, windowOf(box_), notify.time);
    xcb_flush(connection);
  }

  void onFocusIn(const xcb_focus_in_event_t& focus) {
    if (focus.detail == XCB_NOTIFY_DETAIL_INFERIOR || focus.detail == XCB_NOTIFY_DETAIL_POINTER) return;
    if (!blocked(focus.event)) return;
    QTimer::singleShot(kAnswerTime, box_, [this] {
      if (!shown() || focusedWindow() == windowOf(box_)) return;
      box_->hide();
      box_->show();
    });
  }

  static xcb_window_t focusedWindow() {
    xcb_connection_t* connection = QtConnection();
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return focus ? focus->focus : XCB_NONE;
  }

  QPointer<QWidget> box_;
};

// Runs the filter for as long as the window lives.
void FilterWhileAlive(QWidget* window, QAbstractNativeEventFilter* filter) {
  qApp->installNativeEventFilter(filter);
  QObject::connect(window, &QObject::destroyed, qApp, [filter] {
    qApp->removeNativeEventFilter(filter);
    delete filter;
  });
}

}  // namespace

void KeepFixedSize(QWidget* window) {
  if (QtConnection()) FilterWhileAlive(window, new FixedSizeKeeper(window));
}

void KeepModalBoxActive(QWidget* box) {
  if (QtConnection()) FilterWhileAlive(box, new ModalBoxKeeper(box));
}

bool HeldIconic(QWidget* window) {
  xcb_connection_t* connection = QtConnection();
  if (!connection || !window->testAttribute(Qt::WA_WState_Created)) return false;
  const xcb_window_t id = windowOf(window);
  // Any of the window manager's signs, whichever it gives first: the ICCCM
  // state, the EWMH state, or the window unmapped (xfwm4 unmaps it before
  // it hands the focus on).
  const Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr), &std::free);
  if (attributes && attributes->map_state != XCB_MAP_STATE_VIEWABLE) return true;
  Atoms& atoms = QtAtoms();
  const QByteArray wmState = propertyOf(connection, id, atoms("WM_STATE"), atoms("WM_STATE"));
  constexpr std::uint32_t kIconicState = 3;
  std::uint32_t value = 0;
  if (wmState.size() >= 4) std::memcpy(&value, wmState.constData(), 4);
  if (value == kIconicState) return true;
  const QByteArray netState = propertyOf(connection, id, atoms("_NET_WM_STATE"), XCB_ATOM_ATOM);
  const xcb_atom_t hidden = atoms("_NET_WM_STATE_HIDDEN");
  for (int at = 0; at + 4 <= netState.size(); at += 4) {
    if (std::memcmp(netState.constData() + at, &hidden, 4) == 0) return true;
  }
  return false;
}

}  // namespace x11
