// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The fields hold Unicode; number text is single-byte Windows-1252. The
// mapping is the core's, which the command line uses too.
#pragma once

#include <QString>
#include <string>
#include <string_view>

// One byte per UTF-16 unit; a character outside the code page becomes "?",
// which fits no number.
std::string ToWindows1252(const QString& text);
char ToWindows1252(QChar c);

QString FromWindows1252(std::string_view text);
