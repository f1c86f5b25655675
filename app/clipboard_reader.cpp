// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "clipboard_reader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QStringDecoder>
#include <optional>

#if defined(TAVIMO_WITH_XCB)
#include <poll.h>
#include <xcb/xcb.h>

#include <QSocketNotifier>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#endif

namespace {

// Text is text: no NUL and no other control character but tab and the line
// breaks, which the field handles itself.
bool isPlainText(QStringView text) {
  for (QChar c : text) {
    if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
  }
  return true;
}

bool qtOwnsClipboard() { return QGuiApplication::clipboard()->ownsClipboard(); }

}  // namespace

#if defined(TAVIMO_WITH_XCB)

namespace {

using Clock = std::chrono::steady_clock;

QString leadingCharacters(const QString& text, int characters) {
  qsizetype end = 0;
  for (int n = 0; n < characters && end < text.size(); ++n) {
    end += end + 1 < text.size() && text[end].isHighSurrogate() && text[end + 1].isLowSurrogate() ? 2 : 1;
  }
  return text.left(end);
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <typename T>
Reply<T> reply(T* pointer) {
  return {pointer, &std::free};
}

}  // namespace

// One conversion of the CLIPBOARD selection into a window of its own, which
// goes when the transfer ends: a late answer, or the rest of an incremental
// transfer abandoned once enough is read, then lands nowhere.
struct Transfer {
  enum State { Idle, Waiting, Incremental, Done, Failed };
  State state = Idle;
  xcb_window_t window = 0;
  xcb_atom_t target = 0;
  xcb_atom_t type = 0;     // the reply's type it must have
  std::uint8_t format = 8;
  int limit = 0;           // bytes wanted at most
  QByteArray data;
  bool active() const { return state == Waiting || state == Incremental; }
};

struct ClipboardReader::X11 {
  xcb_connection_t* connection = nullptr;
  xcb_window_t root = 0, clockWindow = 0;
  xcb_atom_t clipboard = 0, targets = 0, utf8 = 0, plainUtf8 = 0, incr = 0, property = 0, clockProperty = 0;
  xcb_atom_t textTarget = 0;  // the best text format the owner offers
  Transfer targetsTransfer, textTransfer;
  std::uint32_t clockTime = 0;
  bool clockTicked = false;
  std::uint32_t readEnded = 0;  // the server's time at the end of the last read of text
  bool readOnce = false;
  QSocketNotifier* notifier = nullptr;
  QTimer targetsTimer;
  std::function<void()> targetsFinished;

  ~X11() {
    delete notifier;
    if (connection) xcb_disconnect(connection);
  }

  bool open() {
    connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) return false;
    root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const char* names[] = {"CLIPBOARD", "TARGETS", "UTF8_STRING", "text/plain;charset=utf-8", "INCR",
                           "_TAVIMO_CLIPBOARD", "_TAVIMO_CLOCK"};
    xcb_atom_t* atoms[] = {&clipboard, &targets, &utf8, &plainUtf8, &incr, &property, &clockProperty};
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (std::size_t i = 0; i < std::size(names); ++i) {
      cookies[i] = xcb_intern_atom(connection, 0, std::strlen(names[i]), names[i]);
    }
    for (std::size_t i = 0; i < std::size(names); ++i) {
      auto atom = reply(xcb_intern_atom_reply(connection, cookies[i], nullptr));
      if (!atom) return false;
      *atoms[i] = atom->atom;
    }
    clockWindow = newWindow();
    notifier = new QSocketNotifier(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    QObject::connect(notifier, &QSocketNotifier::activated, [this] { drain(); });
    targetsTimer.setSingleShot(true);
    QObject::connect(&targetsTimer, &QTimer::timeout, [this] {
      finish(targetsTransfer, Transfer::Failed);
      if (targetsFinished) targetsFinished();
    });
    return true;
  }

  xcb_window_t newWindow() {
    const xcb_window_t window = xcb_generate_id(connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    return window;
  }

  bool hasOwner() {
    auto owner = reply(xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, clipboard), nullptr));
    return owner && owner->owner != XCB_NONE;
  }

  void start(Transfer& transfer, xcb_atom_t target, xcb_atom_t type, std::uint8_t format, int limit) {
    finish(transfer, Transfer::Idle);
    transfer.window = newWindow();
    transfer.target = target;
    transfer.type = type;
    transfer.format = format;
    transfer.limit = limit;
    transfer.data.clear();
    transfer.state = Transfer::Waiting;
    xcb_convert_selection(connection, transfer.window, clipboard, target, property, XCB_CURRENT_TIME);
    xcb_flush(connection);
  }

  void finish(Transfer& transfer, Transfer::State state) {
    if (transfer.window) xcb_destroy_window(connection, transfer.window);
    xcb_flush(connection);
    transfer.window = 0;
    if (transfer.active() || state == Transfer::Idle) transfer.state = state;
    if (&transfer == &targetsTransfer) targetsTimer.stop();
  }

  // Reads what the owner put into the window: the whole reply, the start of
  // an incremental transfer, or its next piece.
  void readProperty(Transfer& transfer) {
    const std::uint32_t words = std::max(1, (transfer.limit - static_cast<int>(transfer.data.size()) + 3) / 4);
    auto value = reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, transfer.window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, words),
        nullptr));
    xcb_delete_property(connection, transfer.window, property);  // also the next piece's signal
    xcb_flush(connection);
    if (!value) return finish(transfer, Transfer::Failed);
    const int length = xcb_get_property_value_length(value.get());
    if (transfer.state == Transfer::Waiting && value->type == incr) {
      transfer.state = Transfer::Incremental;
      return;
    }
    if (transfer.state == Transfer::Incremental && length == 0 && value->bytes_after == 0) {
      return finish(transfer, Transfer::Done);  // the end of the transfer
    }
    const bool typeFits = value->type == transfer.type || (transfer.target == targets && value->type == targets);
    if (!typeFits || value->format != transfer.format) return finish(transfer, Transfer::Failed);
    transfer.data.append(static_cast<const char*>(xcb_get_property_value(value.get())),
                         std::min<int>(length, transfer.limit - transfer.data.size()));
    if (transfer.state == Transfer::Waiting || transfer.data.size() >= transfer.limit) {
      finish(transfer, Transfer::Done);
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
        if (notify->window == transfer.window && notify->atom == property &&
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
      if (notify->window == clockWindow && notify->atom == clockProperty) {
        clockTime = notify->time;
        clockTicked = true;
      }
    }
    const bool targetsWereActive = targetsTransfer.active();
    handle(targetsTransfer, event);
    handle(textTransfer, event);
    if (targetsWereActive && !targetsTransfer.active() && targetsFinished) targetsFinished();
  }

  // Handles every event that has come; errors (of a window that went) are
  // dropped with the rest.
  void drain() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
      dispatch(event);
      std::free(event);
    }
    if (xcb_connection_has_error(connection)) notifier->setEnabled(false);  // the server went
  }

  // Handles events until done() holds or the deadline passes.
  template <typename Done>
  bool waitUntil(Clock::time_point deadline, Done done) {
    for (;;) {
      drain();
      if (done()) return true;
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || xcb_connection_has_error(connection)) return false;
      pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
      poll(&fd, 1, static_cast<int>(left) + 1);
    }
  }

  // The server's time now: a change of a property of its own, which no
  // other program answers.
  void markReadEnd() {
    clockTicked = false;
    xcb_change_property(connection, XCB_PROP_MODE_APPEND, clockWindow, clockProperty, XCB_ATOM_STRING, 8, 0,
                        nullptr);
    xcb_flush(connection);
    if (waitUntil(Clock::now() + std::chrono::seconds(1), [this] { return clockTicked; })) {
      readEnded = clockTime;
      readOnce = true;
    }
  }

  // The best text format in a reply to TARGETS, or 0 for none.
  xcb_atom_t bestTextTarget(const QByteArray& atoms) const {
    const auto* list = reinterpret_cast<const xcb_atom_t*>(atoms.constData());
    const qsizetype count = atoms.size() / qsizetype(sizeof(xcb_atom_t));
    for (xcb_atom_t wanted : {utf8, plainUtf8, xcb_atom_t(XCB_ATOM_STRING)}) {
      if (std::find(list, list + count, wanted) != list + count) return wanted;
    }
    return 0;
  }

  void askTargets() {
    start(targetsTransfer, targets, XCB_ATOM_ATOM, 32, 4 * 256);
    targetsTimer.start(kTimeoutMs);
  }

  // The list of formats, if it is still coming, then the text: one wait in
  // all. Empty when the owner failed.
  std::optional<QString> readText(int characters) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(kTimeoutMs);
    waitUntil(deadline, [this] { return !targetsTransfer.active(); });
    if (targetsTransfer.active()) {
      finish(targetsTransfer, Transfer::Failed);
      targetsFinished();
    }
    if (targetsTransfer.state != Transfer::Done || !textTarget) return std::nullopt;
    start(textTransfer, textTarget, textTarget, 8, 4 * characters);  // UTF-8 takes up to 4 bytes a character
    waitUntil(deadline, [this] { return !textTransfer.active(); });
    finish(textTransfer, Transfer::Failed);
    markReadEnd();
    bool ok = textTransfer.state == Transfer::Done;
    const QString text = ok ? decode(textTransfer.data, ok) : QString();
    if (!ok || !isPlainText(text)) return std::nullopt;
    return leadingCharacters(text, characters);
  }

  QString decode(const QByteArray& bytes, bool& ok) const {
    if (textTarget == XCB_ATOM_STRING) return QString::fromLatin1(bytes);  // ISO 8859-1 by definition
    // Stateful: a sequence that the limit cut at the end waits for bytes
    // that never come, and is no fault.
    QStringDecoder utf8Decoder(QStringDecoder::Utf8);
    QString text = utf8Decoder(bytes);
    ok = !utf8Decoder.hasError();
    return text;
  }
};

#else
struct ClipboardReader::X11 {};
#endif  // TAVIMO_WITH_XCB

ClipboardReader::ClipboardReader() {
  changed_ = QObject::connect(QGuiApplication::clipboard(), &QClipboard::changed, [this](QClipboard::Mode mode) {
    if (mode == QClipboard::Clipboard) changed();
  });
}

ClipboardReader::~ClipboardReader() { QObject::disconnect(changed_); }

// A new owner: nothing is known, and what is asked of the old one is dropped.
void ClipboardReader::changed() {
  known_ = Known::Nothing;
  text_.reset();
  answered_ = {};
#if defined(TAVIMO_WITH_XCB)
  if (x11_ && x11_->connection) {
    x11_->finish(x11_->targetsTransfer, Transfer::Idle);
    x11_->finish(x11_->textTransfer, Transfer::Idle);
  }
#endif
}

// The reader of our own while another program owns the clipboard on X11,
// opened at its first use; null elsewhere.
ClipboardReader::X11* ClipboardReader::x11() {
#if defined(TAVIMO_WITH_XCB)
  if (QGuiApplication::platformName() != QLatin1String("xcb") || qtOwnsClipboard()) return nullptr;
  if (!x11_) {
    x11_ = std::make_unique<X11>();
    if (!x11_->open()) {
      xcb_disconnect(x11_->connection);
      x11_->connection = nullptr;
    }
    x11_->targetsFinished = [this] {
      X11& x = *x11_;
      x.textTarget = x.targetsTransfer.state == Transfer::Done ? x.bestTextTarget(x.targetsTransfer.data) : 0;
      known_ = x.targetsTransfer.state != Transfer::Done ? Known::Unreadable
               : x.textTarget                            ? Known::Text
                                                         : Known::NoText;
      if (auto answered = std::exchange(answered_, {})) answered(known_ == Known::Text);
    };
  }
  return x11_->connection ? x11_.get() : nullptr;
#else
  return nullptr;
#endif
}

bool ClipboardReader::holdsText([[maybe_unused]] std::function<void(bool)> answered) {
  if (known_ != Known::Nothing) return known_ == Known::Text;
#if defined(TAVIMO_WITH_XCB)
  if (X11* x = x11()) {
    if (answered) answered_ = std::move(answered);
    if (x->targetsTransfer.active()) return true;
    if (!x->hasOwner()) {
      known_ = Known::NoText;
      return false;
    }
    x->askTargets();
    return true;
  }
#endif
  // Qt's clipboard, which waits as long as its platform does. A query that
  // finds no formats (an owner that did not answer) is not repeated until
  // the clipboard changes.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  if (!data || data->formats().isEmpty()) {
    known_ = Known::Unreadable;
    return false;
  }
  return data->hasText();
}

QString ClipboardReader::text([[maybe_unused]] int characters) {
  if (text_) return *text_;
  if (!holdsText()) return {};
#if defined(TAVIMO_WITH_XCB)
  if (X11* x = x11()) {
    text_ = x->readText(characters);
    if (!text_) known_ = Known::Unreadable;  // until the owner changes
    return text_.value_or(QString());
  }
#endif
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty() || !isPlainText(text)) {
    if (!qtOwnsClipboard()) known_ = Known::Unreadable;
    return {};
  }
  return text;
}

bool ClipboardReader::queuedBehindRead(const QKeyEvent& press) const {
#if defined(TAVIMO_WITH_XCB)
  if (press.nativeScanCode() == 0 || !x11_ || !x11_->readOnce) return false;  // not from the X server
  // X times are milliseconds that wrap around.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(press.timestamp()) - x11_->readEnded) <= 0;
#else
  (void)press;
  return false;
#endif
}
