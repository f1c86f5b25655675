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
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include "x11_connection.h"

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
    // A window manager that refuses the size asked for answers with a sent
    // notification of the size it keeps: asked once, not again for that.
    if (!(event->response_type & 0x80)) {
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

  QPointer<QWidget> window_;
};

// Watches the focus coming to another of the program's windows while the
// modal one is shown; the window manager has had a moment to honour Qt's
// activation request when the check runs.
class ModalFocusKeeper final : public QAbstractNativeEventFilter {
 public:
  explicit ModalFocusKeeper(QWidget* modal) : modal_(modal) {}

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (eventType != "xcb_generic_event_t" || !shownModal()) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_FOCUS_IN) return false;
    const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
    if (focus->detail == XCB_NOTIFY_DETAIL_INFERIOR || focus->detail == XCB_NOTIFY_DETAIL_POINTER) return false;
    if (focus->event == windowOf(modal_) || !isOtherTopLevel(focus->event)) return false;
    QTimer::singleShot(kAnswerTime, modal_, [this] { mapAgainUnlessFocused(); });
    return false;
  }

 private:
  static constexpr int kAnswerTime = 200;  // ms

  bool shownModal() const {
    return modal_ && modal_->isVisible() && modal_->testAttribute(Qt::WA_WState_Created) &&
           QGuiApplication::modalWindow() == modal_->windowHandle();
  }

  bool isOtherTopLevel(xcb_window_t id) const {
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::any_of(windows.begin(), windows.end(), [&](QWidget* window) {
      return window != modal_ && window->testAttribute(Qt::WA_WState_Created) && windowOf(window) == id;
    });
  }

  void mapAgainUnlessFocused() {
    if (!shownModal()) return;
    xcb_connection_t* connection = QtConnection();
    const Reply<xcb_get_input_focus_reply_t> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    if (!focus || focus->focus == windowOf(modal_)) return;
    modal_->hide();
    modal_->show();
  }

  QPointer<QWidget> modal_;
};

}  // namespace

void KeepModalFocused(QWidget* modal) {
  if (!QtConnection()) return;
  auto* keeper = new ModalFocusKeeper(modal);
  qApp->installNativeEventFilter(keeper);
  QObject::connect(modal, &QObject::destroyed, qApp, [keeper] {
    qApp->removeNativeEventFilter(keeper);
    delete keeper;
  });
}

void KeepFixedSize(QWidget* window) {
  if (!QtConnection()) return;
  auto* keeper = new FixedSizeKeeper(window);
  qApp->installNativeEventFilter(keeper);
  QObject::connect(window, &QObject::destroyed, qApp, [keeper] {
    qApp->removeNativeEventFilter(keeper);
    delete keeper;
  });
}

}  // namespace x11
