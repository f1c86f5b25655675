// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// A text from the user as a message quotes it: on one line, in UTF-8 and
// short, whatever the text held.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The text in double quotes, with control characters (C1 included), the
// quote, the backslash and the bytes that are no UTF-8 escaped (\n, \t, \e,
// \", \\, \xHH); cut after at most limit characters of the escaped text,
// with "..." after the closing quote.
std::string QuotedText(std::string_view utf8, std::size_t limit = 60);
