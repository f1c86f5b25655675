// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "clipboard_reader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <utility>

namespace {

// Text is text: no NUL and no other control character but tab and the line
// breaks, which the field handles itself.
bool isPlainText(QStringView text) {
  for (QChar c : text) {
    if (c.unicode() < 0x20 && c != u'\t' && c != u'\n' && c != u'\r') return false;
  }
  return true;
}

QString leadingCharacters(const QString& text, int characters) {
  qsizetype end = 0;
  for (int n = 0; n < characters && end < text.size(); ++n) {
    end += end + 1 < text.size() && text[end].isHighSurrogate() && text[end + 1].isLowSurrogate() ? 2 : 1;
  }
  return text.left(end);
}

bool qtOwnsClipboard() { return QGuiApplication::clipboard()->ownsClipboard(); }

}  // namespace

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
  if (foreign_) foreign_->forget();
}

// The platform's reader of another program's clipboard, opened at its first
// use; null where there is none and while the program owns the clipboard.
platform::ForeignClipboard* ClipboardReader::foreign() {
  if (qtOwnsClipboard()) return nullptr;
  if (!foreignOpened_) {
    foreignOpened_ = true;
    foreign_ = platform::ForeignClipboard::Open();
    if (foreign_) {
      foreign_->formatsKnown = [this](platform::ForeignClipboard::Formats formats) {
        using Formats = platform::ForeignClipboard::Formats;
        known_ = formats == Formats::Unreadable ? Known::Unreadable
                 : formats == Formats::Text     ? Known::Text
                                                : Known::NoText;
        if (auto answered = std::exchange(answered_, {})) answered(known_ == Known::Text);
      };
    }
  }
  return foreign_.get();
}

bool ClipboardReader::holdsText(std::function<void(bool)> answered) {
  if (known_ != Known::Nothing) return known_ == Known::Text;
  if (platform::ForeignClipboard* clipboard = foreign()) {
    if (answered) answered_ = std::move(answered);
    if (clipboard->asking()) return true;
    if (!clipboard->hasOwner()) {
      known_ = Known::NoText;
      return false;
    }
    clipboard->askFormats();
    return true;
  }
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

QString ClipboardReader::text(int characters) {
  if (text_ && characters <= textCharacters_) return leadingCharacters(*text_, characters);
  if (!holdsText()) return {};
  if (platform::ForeignClipboard* clipboard = foreign()) {
    text_ = clipboard->readText(characters);
    if (text_ && !isPlainText(*text_)) text_.reset();
    if (!text_) {
      known_ = Known::Unreadable;  // until the owner changes
      return {};
    }
    text_ = leadingCharacters(*text_, characters);
    textCharacters_ = characters;
    return *text_;
  }
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty() || !isPlainText(text)) {
    if (!qtOwnsClipboard()) known_ = Known::Unreadable;
    return {};
  }
  return leadingCharacters(text, characters);
}

bool ClipboardReader::queuedBehindRead(const QKeyEvent& press) const {
  return foreign_ && foreign_->queuedBehindRead(press);
}
