// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The field texts every core benchmark runs on, and the work each backend's
// copy of the core offers to the benchmarks.
#pragma once

// Typical field texts: a whole number, a short decimal, trailing zeros, many
// digits, an exponent.
inline constexpr const char* kFieldTexts[] = {"1", "25.4", "0.0010000", "123456789012345", "1e-5"};
inline constexpr int kFieldTextCount = sizeof kFieldTexts / sizeof kFieldTexts[0];

// The texts in a random order, each as often as the others: one text
// repeated a thousand times trains the branch predictor, while a user's
// keystrokes parse text after text. A fixed seed, so that runs compare.
inline constexpr int kMixedTextCount = 1000;
const int* MixedTextOrder();  // kMixedTextCount indices into kFieldTexts

// Each batch makes `calls` calls on the case of field text `text`: a
// ParseNumber of it, a FormatFixed with 7 decimals of its value, or a whole
// update with it in the inch field. A batch of calls per indirect call keeps
// the call through the pointer out of the measured ratio.
struct CoreBatches {
  void (*parse)(int text, int calls);
  void (*parseMixed)(int unused, int calls);  // calls parses, through the texts in MixedTextOrder
  void (*format7)(int text, int calls);
  void (*update)(int text, int calls);
};

// The Google Benchmark form of a batch: per iteration kCallsPerText calls on
// every text, so that a batch's set-up (the update's fields) weighs little.
inline constexpr int kCallsPerText = 16;

// Defined in core_backend_benchmarks.cpp, which is compiled once per backend.
CoreBatches X87Batches();
CoreBatches SoftwareBatches();
void RegisterX87Benchmarks();
void RegisterSoftwareBenchmarks();
