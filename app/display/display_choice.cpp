// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include "display_choice.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (start <= text.size()) {
    const std::string::size_type end = std::min(text.find(separator, start), text.size());
    if (end > start) parts.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// What became of one entry of the list.
struct Failure {
  enum Kind { NotSet, CannotOpen, Other } kind;
  std::string text;  // the variable not set, "name (VARIABLE)" or the whole reason
};

std::string errorLine(const std::vector<Failure>& failures) {
  std::string cannotOpen, others, notSet;
  for (const Failure& f : failures) {
    switch (f.kind) {
      case Failure::NotSet:
        if (notSet.find(f.text) == std::string::npos) notSet += (notSet.empty() ? "" : " or ") + f.text;
        break;
      case Failure::CannotOpen: cannotOpen += (cannotOpen.empty() ? "" : ", nor ") + f.text; break;
      case Failure::Other: others += (others.empty() ? "" : "; ") + f.text; break;
    }
  }
  std::string line;
  if (!cannotOpen.empty()) line = "cannot open the display " + cannotOpen;
  if (!others.empty()) line += (line.empty() ? "" : "; ") + others;
  if (line.empty()) line = "no display to open the window on (" + notSet + " is not set)";
  return "tavimo: " + line;
}

std::string joinEntries(std::vector<PlatformEntry>::const_iterator from, std::vector<PlatformEntry>::const_iterator to) {
  std::string list;
  for (auto entry = from; entry != to; ++entry) list += (list.empty() ? "" : ";") + entry->text;
  return list;
}

// The digits of a display or screen number as strtoul reads them (blanks
// and "+" skipped), within INT_MAX and the given bound; false for a sign or
// more digits than fit.
bool readNumber(const char*& p, unsigned long bound, bool& inRange) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
  unsigned long long value = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p) {
    if (value <= bound) value = value * 10 + static_cast<unsigned>(*p - '0');
  }
  inRange = inRange && !negative && value <= bound;
  return true;
}

}  // namespace

std::vector<PlatformEntry> ParsePlatformList(const std::string& list) {
  std::vector<PlatformEntry> entries;
  for (const std::string& text : split(list, ';')) {
    const std::vector<std::string> parts = split(text, ':');
    if (parts.empty()) continue;
    std::string name = parts.front();
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    entries.push_back({text, name});
  }
  return entries;
}

XDisplayName ReadXDisplayName(const std::string& display) {
  XDisplayName name;
  const std::string::size_type slash = display.rfind('/');
  const std::string afterProtocol = slash == std::string::npos ? display : display.substr(slash + 1);
  const std::string::size_type colon = afterProtocol.rfind(':');
  if (colon == std::string::npos) return name;
  std::string host = afterProtocol.substr(0, colon);
  if (!host.empty() && host.back() == ':') host.pop_back();  // DECnet's "host::"
  // Over TCP the number is added to port 6000.
  const unsigned long bound = host.empty() || host == "unix" ? INT_MAX : 65535 - 6000;
  const char* p = afterProtocol.c_str() + colon + 1;
  name.inRange = true;
  if (!readNumber(p, bound, name.inRange)) return name;
  if (*p == '.') {
    ++p;
    const char* screen = p;
    if (!readNumber(p, INT_MAX, name.inRange) || *p != '\0') return name;
    name.screen = name.inRange ? std::atoi(screen) : 0;
  } else if (*p != '\0') {
    return name;
  }
  name.valid = true;
  return name;
}

std::string WaylandSocketPath(const std::string& name, const std::string& runtimeDir) {
  const std::string display = name.empty() ? "wayland-0" : name;
  std::string path;
  if (display[0] == '/') {
    path = display;
  } else {
    if (runtimeDir.empty() || runtimeDir[0] != '/') return "";
    path = runtimeDir + '/' + display;
  }
  constexpr std::size_t kSocketPathSize = 108;  // sockaddr_un's sun_path on Linux
  return path.size() + 1 > kSocketPathSize ? "" : path;
}

std::string PrintableText(const std::string& text, std::size_t limit) {
  std::vector<std::string> pieces;
  std::size_t size = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    std::string piece;
    switch (byte) {
      case '\n': piece = "\\n"; break;
      case '\r': piece = "\\r"; break;
      case '\t': piece = "\\t"; break;
      case 0x1b: piece = "\\e"; break;
      case '\\': piece = "\\\\"; break;
      default:
        if (byte < 0x20 || byte >= 0x7f) {
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", byte);
          piece = hex;
        } else {
          piece = std::string(1, c);
        }
    }
    size += piece.size();
    pieces.push_back(std::move(piece));
    if (size > limit) break;  // the rest is cut anyway
  }
  const bool cut = size > limit;
  // Whole escapes are dropped from the end until "..." fits.
  while (cut && !pieces.empty() && size + 3 > limit) {
    size -= pieces.back().size();
    pieces.pop_back();
  }
  std::string shown;
  for (const std::string& piece : pieces) shown += piece;
  return cut ? shown + "..." : shown;
}

std::string PluginPackageOf(const std::string& platformList) {
  const std::vector<PlatformEntry> entries = ParsePlatformList(platformList);
  return !entries.empty() && entries.front().name.rfind("wayland", 0) == 0 ? "qt6-wayland" : "";
}

DisplayChoice ChooseDisplay(const DisplayEnvironment& e, const DisplayProbes& probes) {
  std::vector<PlatformEntry> entries;
  if (e.platform.empty()) {
    if (!e.display.empty()) entries.push_back({"xcb", "xcb"});
    if (!e.waylandDisplay.empty() || e.waylandSocket) entries.push_back({"wayland", "wayland"});
    if (entries.empty()) return {"", errorLine({{Failure::NotSet, "DISPLAY or WAYLAND_DISPLAY"}}), "", ""};
  } else {
    entries = ParsePlatformList(e.platform);
    if (entries.empty()) return {"", "tavimo: QT_QPA_PLATFORM names no platform (" + PrintableText(e.platform) + ")", "", ""};
  }
  const std::string display = PrintableText(e.display) + " (DISPLAY)";
  std::vector<Failure> failures;
  for (auto entry = entries.begin(); entry != entries.end(); ++entry) {
    if (entry->name == "xcb") {
      if (e.display.empty()) {
        failures.push_back({Failure::NotSet, "DISPLAY"});
        continue;
      }
      const XDisplayName name = ReadXDisplayName(e.display);
      if (name.valid && !name.inRange) {
        failures.push_back({Failure::Other, "the display number of " + display + " is out of range"});
        continue;
      }
      const std::string silent = "tavimo: the display " + display + " does not answer";
      switch (probes.x(e.display, name.screen)) {
        case DisplayAnswer::Answers: return {entry->text, "", silent, "tavimo: cannot start on the display " + display};
        case DisplayAnswer::CannotOpen: failures.push_back({Failure::CannotOpen, display}); break;
        case DisplayAnswer::NoSuchScreen:
          failures.push_back(
              {Failure::Other, "the display " + display + " has no screen " + std::to_string(name.screen)});
          break;
        case DisplayAnswer::TooFewColours:
          failures.push_back({Failure::Other, "the display " + display +
                                                  " has fewer colours than the window needs (15-bit true colour)"});
          break;
        case DisplayAnswer::NoXFixes:
          failures.push_back({Failure::Other, "the display " + display + " lacks the XFIXES extension"});
          break;
        case DisplayAnswer::Silent: failures.push_back({Failure::Other, "the display " + display + " does not answer"}); break;
      }
    } else if (entry->name.rfind("wayland", 0) == 0) {
      if (e.waylandSocket) {
        return {entry->text, "", "tavimo: the Wayland display (WAYLAND_SOCKET) does not answer",
                "tavimo: cannot start on the Wayland display (WAYLAND_SOCKET)"};
      }
      const std::string shown = PrintableText(e.waylandDisplay.empty() ? "wayland-0" : e.waylandDisplay);
      const std::string path = WaylandSocketPath(e.waylandDisplay, e.runtimeDir);
      const bool relative = e.waylandDisplay.empty() || e.waylandDisplay[0] != '/';
      if (path.empty() && e.waylandDisplay.empty()) {
        failures.push_back({Failure::NotSet, "WAYLAND_DISPLAY"});
      } else if (path.empty() && relative && (e.runtimeDir.empty() || e.runtimeDir[0] != '/')) {
        failures.push_back({Failure::CannotOpen, shown + " (WAYLAND_DISPLAY; XDG_RUNTIME_DIR is not set)"});
      } else if (path.empty()) {
        failures.push_back({Failure::CannotOpen, shown + " (WAYLAND_DISPLAY)"});
      } else {
        const std::string silent = "tavimo: the display " + shown + " (WAYLAND_DISPLAY) does not answer";
        const DisplayAnswer answer = probes.wayland(path);
        if (answer == DisplayAnswer::Answers) {
          return {entry->text, "", silent, "tavimo: cannot start on the display " + shown + " (WAYLAND_DISPLAY)"};
        }
        if (answer == DisplayAnswer::Silent) {
          failures.push_back({Failure::Other, "the display " + shown + " (WAYLAND_DISPLAY) does not answer"});
        } else {
          failures.push_back(e.waylandDisplay.empty() ? Failure{Failure::NotSet, "WAYLAND_DISPLAY"}
                                                      : Failure{Failure::CannotOpen, shown + " (WAYLAND_DISPLAY)"});
        }
      }
    } else {
      // offscreen, vnc, eglfs and the like: Qt tries them, and whatever
      // follows them, itself.
      const std::string rest = joinEntries(entry, entries.cend());
      const std::string platform = "the platform " + PrintableText(rest) + " (QT_QPA_PLATFORM)";
      return {rest, "", "tavimo: " + platform + " does not start", "tavimo: cannot start " + platform};
    }
  }
  return {"", errorLine(failures), "", ""};
}
