// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The field texts every core benchmark runs on, and the work each backend's
// copy of the core offers to the benchmarks. Plain types only: this header is
// also compiled into the software copy of the core, whose namespace differs.
#pragma once

#include <string>
#include <vector>

// The texts the fields hold in use, in the shares a user's keystrokes and
// pastes bring them (see MakeRealisticMix in core_benchmark.cpp), in a random
// order drawn with a fixed seed, so that runs compare: one text repeated
// trains the branch predictor, while a user's keystrokes parse text after text.
struct MixedText {
  std::string text;
  int source;  // the field it is typed into, as LengthUnit: 0 inch, 1 mm, 2 µm, 3 mil
};
inline constexpr int kMixedTextCount = 1000;
const std::vector<MixedText>& RealisticMix();
inline constexpr const char* kMixDescription =
    "40 % typed, 40 % written by the program, 10 % full fields of digits, 5 % exponents, 5 % half-typed or stopped";

// A few short texts, each timed on its own (repeated): a whole number, a short
// decimal, trailing zeros, many digits, an exponent.
inline constexpr const char* kShortTexts[] = {"1", "25.4", "0.0010000", "123456789012345", "1e-5"};
inline constexpr int kShortTextCount = sizeof kShortTexts / sizeof kShortTexts[0];

// A batch makes `calls` calls of one piece of core work. The short-text
// batches take the index of a text in kShortTexts and repeat it; the mix
// batches take 0 and walk through the mix in its order. A batch of calls
// per indirect call keeps the call through the pointer out of the ratio.
//   parse: ParseNumber of the text.
//   format7: FormatFixed with 7 decimals of the text's value.
//   update: the window's update with the text in its source field (the
//     short texts in the inch field): the source read, three texts written.
//   update4: the same update with all four fields read, the three targets
//     holding what the last update wrote: four parses and three formats.
struct CoreBatches {
  void (*parse)(int text, int calls);
  void (*format7)(int text, int calls);
  void (*update)(int text, int calls);
  void (*update4)(int text, int calls);
  void (*parseMix)(int unused, int calls);
  void (*format7Mix)(int unused, int calls);
  void (*updateMix)(int unused, int calls);
  void (*update4Mix)(int unused, int calls);
};

// The Google Benchmark form of a short-text batch: per iteration
// kCallsPerText calls on every text, so that a batch's set-up weighs little.
inline constexpr int kCallsPerText = 16;

// Defined in core_backend_benchmarks.cpp, which is compiled once per backend.
CoreBatches X87Batches();
CoreBatches SoftwareBatches();
void RegisterX87Benchmarks();
void RegisterSoftwareBenchmarks();
