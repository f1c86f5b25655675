// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "quoted_text.h"

#include <cstdio>

#include "tavimo/windows_1252.h"

namespace {

std::string hexEscapes(std::string_view bytes) {
  std::string escaped;
  for (const char c : bytes) {
    char hex[5];
    std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
    escaped += hex;
  }
  return escaped;
}

// How a character stands in a message, and how many places it takes there.
struct Shown {
  std::string text;
  std::size_t width;
};

Shown shown(const tavimo::Utf8Character& c, std::string_view bytes) {
  if (!c.valid) return {hexEscapes(bytes), 4};
  switch (c.code) {
    case '\n': return {"\\n", 2};
    case '\r': return {"\\r", 2};
    case '\t': return {"\\t", 2};
    case 0x1b: return {"\\e", 2};
    case '"': return {"\\\"", 2};
    case '\\': return {"\\\\", 2};
    default: break;
  }
  if (c.code < 0x20 || (c.code >= 0x7f && c.code < 0xa0)) return {hexEscapes(bytes), 4 * bytes.size()};
  return {std::string(bytes), 1};
}

}  // namespace

std::string QuotedText(std::string_view utf8, std::size_t limit) {
  constexpr std::string_view kCut = "...";
  std::string text = "\"";
  std::size_t width = 0;
  // The size of text where the last character that leaves room for "..."
  // ends: whole characters and escapes only.
  std::size_t cutSize = text.size();
  while (!utf8.empty()) {
    const tavimo::Utf8Character c = tavimo::FirstUtf8Character(utf8);
    const Shown piece = shown(c, utf8.substr(0, c.size));
    utf8.remove_prefix(c.size);
    if (width + piece.width > limit) {
      text.resize(cutSize);
      return text.append("\"").append(kCut);
    }
    text += piece.text;
    width += piece.width;
    if (width + kCut.size() <= limit) cutSize = text.size();
  }
  return text.append("\"");
}
