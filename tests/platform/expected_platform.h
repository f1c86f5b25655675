// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#pragma once

#include <QGuiApplication>
#include <cstdio>

// A start-up step of the platform checks: status 1 when the program runs on
// another platform than the one named (none named: any).
inline int OnExpectedPlatform(const char* expected) {
  if (!expected || QGuiApplication::platformName() == QLatin1String(expected)) return 0;
  std::fprintf(stderr, "running on %s\n", qPrintable(QGuiApplication::platformName()));
  return 1;
}
