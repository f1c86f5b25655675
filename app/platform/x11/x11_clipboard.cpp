// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The owner of the CLIPBOARD selection asked on a connection of our own, so
// that a slow, hung or broken owner holds up nothing but the one read the
// user asked for: the list of formats is asked without waiting, one paste
// waits at most once, and only the first bytes of a text are read.
#include "x11_clipboard.h"

#include <poll.h>

#include <QKeyEvent>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "x11_connection.h"

namespace x11 {

namespace {

using Clock = std::chrono::steady_clock;

// A property is read in parts of this many 4-byte units: one round trip to
// the server for each.
constexpr qsizetype kPartWords = 16384;
// The formats an owner's list is read to: far more than a server has
// atoms for in practice, and few round trips.
constexpr qsizetype kMostFormats = qsizetype{1} << 20;

template <typename T>
std::unique_ptr<T, decltype(&std::free)> reply(T* pointer) {
  return {pointer, &std::free};
}

// One conversion of the CLIPBOARD selection into a window of its own, which
// goes when the transfer ends: a late answer, or the rest of an incremental
// transfer abandoned once enough is read, then lands nowhere.
struct Transfer {
  enum State { Idle, Waiting, Incremental, Done, Failed };
  State state = Idle;
  xcb_window_t window = 0;
  xcb_atom_t target = 0;
  xcb_atom_t type = 0;  // the reply's type it must have
  std::uint8_t format = 8;
  qsizetype limit = 0;  // bytes wanted at most
  QByteArray data;
  bool active() const { return state == Waiting || state == Incremental; }
};

class Clipboard final : public platform::ForeignClipboard {
 public:
  ~Clipboard() override {
    delete notifier_;
    if (connection_) xcb_disconnect(connection_);
  }

  bool open() {
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) return false;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    atoms_ = std::make_unique<Atoms>(connection_);
    if (!atoms_->intern({"CLIPBOARD", "TARGETS", "UTF8_STRING", "text/plain;charset=utf-8", "INCR",
                         "_TAVIMO_CLIPBOARD", "_TAVIMO_CLOCK"})) {
      return false;
    }
    Atoms& atom = *atoms_;
    clipboard_ = atom("CLIPBOARD");
    targets_ = atom("TARGETS");
    utf8_ = atom("UTF8_STRING");
    plainUtf8_ = atom("text/plain;charset=utf-8");
    incr_ = atom("INCR");
    property_ = atom("_TAVIMO_CLIPBOARD");
    clockProperty_ = atom("_TAVIMO_CLOCK");
    clockWindow_ = newWindow();
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, [this] { drain(); });
    targetsTimer_.setSingleShot(true);
    QObject::connect(&targetsTimer_, &QTimer::timeout, [this] {
      finish(targetsTransfer_, Transfer::Failed);
      targetsFinished();
    });
    return true;
  }

  bool hasOwner() override {
    auto owner =
        reply(xcb_get_selection_owner_reply(connection_, xcb_get_selection_owner(connection_, clipboard_), nullptr));
    return owner && owner->owner != XCB_NONE;
  }

  void askFormats() override {
    start(targetsTransfer_, targets_, XCB_ATOM_ATOM, 32, 4 * kMostFormats);
    targetsTimer_.start(kTimeoutMs);
  }

  bool asking() const override { return targetsTransfer_.active(); }

  std::optional<QString> readText(int characters) override {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
    waitUntil(deadline, [this] { return !targetsTransfer_.active(); });
    if (targetsTransfer_.active()) {
      finish(targetsTransfer_, Transfer::Failed);
      targetsFinished();
    }
    if (targetsTransfer_.state != Transfer::Done || !textTarget_) return std::nullopt;
    start(textTransfer_, textTarget_, textTarget_, 8, 4 * qsizetype{characters});  // up to 4 bytes a character
    waitUntil(deadline, [this] { return !textTransfer_.active(); });
    finish(textTransfer_, Transfer::Failed);
    markReadEnd();
    if (textTransfer_.state != Transfer::Done) return std::nullopt;
    return decode(textTransfer_.data);
  }

  bool queuedBehindRead(const QKeyEvent& press) const override {
    if (press.nativeScanCode() == 0 || !readOnce_) return false;  // not from the X server
    return PressQueuedBehindRead(static_cast<std::uint32_t>(press.timestamp()), readEnded_);
  }

  void forget() override {
    finish(targetsTransfer_, Transfer::Idle);
    finish(textTransfer_, Transfer::Idle);
  }

 private:
  xcb_window_t newWindow() {
    const xcb_window_t window = xcb_generate_id(connection_);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection_, XCB_COPY_FROM_PARENT, window, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    return window;
  }

  void start(Transfer& transfer, xcb_atom_t target, xcb_atom_t type, std::uint8_t format, qsizetype limit) {
    finish(transfer, Transfer::Idle);
    transfer.window = newWindow();
    transfer.target = target;
    transfer.type = type;
    transfer.format = format;
    transfer.limit = limit;
    transfer.data.clear();
    transfer.state = Transfer::Waiting;
    xcb_convert_selection(connection_, transfer.window, clipboard_, target, property_, XCB_CURRENT_TIME);
    xcb_flush(connection_);
  }

  void finish(Transfer& transfer, Transfer::State state) {
    if (transfer.window) xcb_destroy_window(connection_, transfer.window);
    xcb_flush(connection_);
    transfer.window = 0;
    if (transfer.active() || state == Transfer::Idle) transfer.state = state;
    if (&transfer == &targetsTransfer_) targetsTimer_.stop();
  }

  // The best text format offered, once the list of formats has come or
  // its wait has ended.
  void targetsFinished() {
    textTarget_ = targetsTransfer_.state == Transfer::Done ? bestTextTarget(targetsTransfer_.data) : 0;
    if (!formatsKnown) return;
    formatsKnown(targetsTransfer_.state != Transfer::Done ? Formats::Unreadable
                 : textTarget_                            ? Formats::Text
                                                          : Formats::NoText);
  }

  // Reads what the owner put into the window: the whole reply, the start of
  // an incremental transfer, or its next piece; in parts of at most
  // kPartWords, up to the transfer's limit.
  void readProperty(Transfer& transfer) {
    std::uint32_t offset = 0;  // in 4-byte units
    for (;;) {
      const qsizetype wanted = std::clamp<qsizetype>((transfer.limit - transfer.data.size() + 3) / 4, 1, kPartWords);
      auto value = reply(xcb_get_property_reply(
          connection_,
          xcb_get_property(connection_, 0, transfer.window, property_, XCB_GET_PROPERTY_TYPE_ANY, offset,
                           static_cast<std::uint32_t>(wanted)),
          nullptr));
      if (!value) return finish(transfer, Transfer::Failed);
      const int length = xcb_get_property_value_length(value.get());
      if (offset == 0) {
        if (transfer.state == Transfer::Waiting && value->type == incr_) {
          deleteProperty(transfer);
          transfer.state = Transfer::Incremental;
          return;
        }
        if (transfer.state == Transfer::Incremental && length == 0 && value->bytes_after == 0) {
          deleteProperty(transfer);
          return finish(transfer, Transfer::Done);  // the end of the transfer
        }
        const bool typeFits =
            value->type == transfer.type || (transfer.target == targets_ && value->type == targets_);
        if (!typeFits || value->format != transfer.format) return finish(transfer, Transfer::Failed);
      }
      keep(transfer, static_cast<const char*>(xcb_get_property_value(value.get())), length);
      offset += static_cast<std::uint32_t>(length / 4);
      const bool full = transfer.data.size() >= transfer.limit || qsizetype{offset} * 4 >= transfer.limit;
      if (value->bytes_after == 0 || length == 0 || full) break;
    }
    deleteProperty(transfer);  // also the next piece's signal
    if (transfer.state == Transfer::Waiting || transfer.data.size() >= transfer.limit) {
      finish(transfer, Transfer::Done);
    }
  }

  void deleteProperty(const Transfer& transfer) {
    xcb_delete_property(connection_, transfer.window, property_);
    xcb_flush(connection_);
  }

  // Keeps what a transfer reads: of a text its bytes up to the limit, of a
  // list of formats only the text formats it names, once each (a list of
  // any length then takes no more room than three).
  void keep(Transfer& transfer, const char* bytes, int length) {
    if (transfer.target != targets_) {
      transfer.data.append(bytes, std::min<qsizetype>(length, transfer.limit - transfer.data.size()));
      return;
    }
    for (int at = 0; at + 4 <= length; at += 4) {
      xcb_atom_t atom;
      std::memcpy(&atom, bytes + at, sizeof atom);
      const bool text = atom == utf8_ || atom == plainUtf8_ || atom == XCB_ATOM_STRING;
      if (text && !listed(transfer.data, atom)) transfer.data.append(bytes + at, 4);
    }
  }

  void handle(Transfer& transfer, const xcb_generic_event_t* event) {
    if (!transfer.active()) return;
    switch (event->response_type & 0x7F) {
      case XCB_SELECTION_NOTIFY: {
        const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(event);
        if (notify->requestor != transfer.window || transfer.state != Transfer::Waiting) return;
        if (notify->property == XCB_NONE) return finish(transfer, Transfer::Failed);  // refused
        readProperty(transfer);
        return;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (notify->window == transfer.window && notify->atom == property_ &&
            notify->state == XCB_PROPERTY_NEW_VALUE && transfer.state == Transfer::Incremental) {
          readProperty(transfer);
        }
        return;
      }
    }
  }

  void dispatch(const xcb_generic_event_t* event) {
    if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
      const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
      if (notify->window == clockWindow_ && notify->atom == clockProperty_) {
        clockTime_ = notify->time;
        clockTicked_ = true;
      }
    }
    const bool targetsWereActive = targetsTransfer_.active();
    handle(targetsTransfer_, event);
    handle(textTransfer_, event);
    if (targetsWereActive && !targetsTransfer_.active()) targetsFinished();
  }

  // Handles every event that has come; errors (of a window that went) are
  // dropped with the rest.
  void drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
      dispatch(event);
      std::free(event);
    }
    if (xcb_connection_has_error(connection_)) notifier_->setEnabled(false);  // the server went
  }

  // Handles events until done() holds or the deadline passes.
  template <typename Done>
  bool waitUntil(Clock::time_point deadline, Done done) {
    for (;;) {
      drain();
      if (done()) return true;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || xcb_connection_has_error(connection_)) return false;
      pollfd fd{xcb_get_file_descriptor(connection_), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left) + 1);
    }
  }

  // The server's time now: a change of a property of its own, which no
  // other program answers.
  void markReadEnd() {
    clockTicked_ = false;
    xcb_change_property(connection_, XCB_PROP_MODE_APPEND, clockWindow_, clockProperty_, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(connection_);
    if (waitUntil(Clock::now() + std::chrono::seconds(1), [this] { return clockTicked_; })) {
      readEnded_ = clockTime_;
      readOnce_ = true;
    }
  }

  // The best text format in a reply to TARGETS, or 0 for none.
  xcb_atom_t bestTextTarget(const QByteArray& atoms) const {
    for (xcb_atom_t wanted : {utf8_, plainUtf8_, xcb_atom_t(XCB_ATOM_STRING)}) {
      if (listed(atoms, wanted)) return wanted;
    }
    return 0;
  }

  static bool listed(const QByteArray& atoms, xcb_atom_t atom) {
    const auto* list = reinterpret_cast<const xcb_atom_t*>(atoms.constData());
    const qsizetype count = atoms.size() / qsizetype(sizeof(xcb_atom_t));
    return std::find(list, list + count, atom) != list + count;
  }

  std::optional<QString> decode(const QByteArray& bytes) const {
    if (textTarget_ == XCB_ATOM_STRING) return QString::fromLatin1(bytes);  // ISO 8859-1 by definition
    // Stateful: a sequence that the limit cut at the end waits for bytes
    // that never come, and is no fault.
    QStringDecoder utf8Decoder(QStringDecoder::Utf8);
    QString text = utf8Decoder(bytes);
    if (utf8Decoder.hasError()) return std::nullopt;
    return text;
  }

  xcb_connection_t* connection_ = nullptr;
  std::unique_ptr<Atoms> atoms_;
  xcb_window_t root_ = 0, clockWindow_ = 0;
  xcb_atom_t clipboard_ = 0, targets_ = 0, utf8_ = 0, plainUtf8_ = 0, incr_ = 0, property_ = 0, clockProperty_ = 0;
  xcb_atom_t textTarget_ = 0;  // the best text format the owner offers
  Transfer targetsTransfer_, textTransfer_;
  std::uint32_t clockTime_ = 0;
  bool clockTicked_ = false;
  std::uint32_t readEnded_ = 0;  // the server's time at the end of the last read of text
  bool readOnce_ = false;
  QSocketNotifier* notifier_ = nullptr;
  QTimer targetsTimer_;
};

}  // namespace

bool PressQueuedBehindRead(std::uint32_t pressTime, std::uint32_t readEnded) {
  return static_cast<std::int32_t>(pressTime - readEnded) <= 0;
}

bool OwnsClipboard() {
  xcb_connection_t* connection = QtConnection();
  if (!connection) return true;
  const xcb_atom_t clipboard = QtAtoms()("CLIPBOARD");
  auto owner =
      reply(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr));
  if (!owner || owner->owner == XCB_NONE) return false;
  // The server gives each connection a range of its own for the ids of
  // what it makes.
  const xcb_setup_t* setup = xcb_get_setup(connection);
  return (owner->owner & ~setup->resource_id_mask) == setup->resource_id_base;
}

std::unique_ptr<platform::ForeignClipboard> OpenClipboard() {
  if (!QtConnection()) return nullptr;  // Qt's clipboard answers on another platform
  auto clipboard = std::make_unique<Clipboard>();
  if (!clipboard->open()) return nullptr;
  return clipboard;
}

}  // namespace x11
