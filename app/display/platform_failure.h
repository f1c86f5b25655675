// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Qt ends a program whose platform plug-in cannot start with a fatal
// message, its plug-in text and a core dump. During start-up its messages
// are held back instead; a fatal one becomes the program's one line and
// status 1, and otherwise they go out as usual once the windows exist.
#pragma once

#include <string>

class PlatformFailure {
 public:
  // line: what the program prints, followed by Qt's reason where it gives
  // one; pluginPackage: the Debian package of the platform's plug-in, named
  // when the plug-in is not found (empty: none to name).
  static void watch(const std::string& line, const std::string& pluginPackage = {});
  static void release();

  // Qt's fatal text as the end of the line: its first line, or nothing for
  // the general "no Qt platform plugin could be initialized" (then
  // "no such plug-in" when the plug-in was not found, with the package that
  // brings it where one is named).
  static std::string Reason(const std::string& fatalText, bool pluginNotFound, const std::string& pluginPackage = {});
};
