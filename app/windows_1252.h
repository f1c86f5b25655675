// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The fields hold Unicode; number text is single-byte Windows-1252.
#pragma once

#include <QString>
#include <string>

// One byte per UTF-16 unit; a character outside the code page becomes "?",
// which fits no number.
std::string ToWindows1252(const QString& text);
char ToWindows1252(QChar c);

QString FromWindows1252(std::string_view text);
