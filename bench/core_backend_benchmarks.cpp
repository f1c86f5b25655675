// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The core's benchmarks for one backend. This file is compiled twice: once
// against the core as the program builds it, once against a copy of the core
// built with the software arithmetic in a namespace of its own
// (TAVIMO_BENCH_SOFTWARE), so that one run measures both.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core_cases.h"
#include "tavimo/field_conversion.h"
#include "tavimo/length_conversion.h"
#include "tavimo/number_text.h"

#if defined(TAVIMO_BENCH_SOFTWARE)
#define BACKEND_NAME "software"
#define BATCHES_FUNCTION SoftwareBatches
#define REGISTER_FUNCTION RegisterSoftwareBenchmarks
#else
#define BACKEND_NAME "x87"
#define BATCHES_FUNCTION X87Batches
#define REGISTER_FUNCTION RegisterX87Benchmarks
#endif

namespace {

using tavimo::Extended;
using tavimo::LengthUnit;

// One text in its field, the other three fields as the update from it left
// them, and the value of the text.
struct Case {
  LengthUnit source;
  std::array<std::string, 4> fields;  // by LengthUnit
  Extended value;
};

Case caseOf(const std::string& text, int source) {
  Case c{static_cast<LengthUnit>(source), {}, tavimo::ParseNumber(text).value};
  c.fields[static_cast<std::size_t>(source)] = text;
  tavimo::ConvertLength(c.source, c.value, Extended::fromBits(tavimo::MmPerInch),
                        [&](LengthUnit target, std::string_view written) {
                          c.fields[static_cast<std::size_t>(target)].assign(written);
                        });
  return c;
}

const std::vector<Case>& shortCases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> result;
    for (const char* text : kShortTexts) result.push_back(caseOf(text, 0));
    return result;
  }();
  return all;
}

const std::vector<Case>& mixCases() {
  static const std::vector<Case> all = [] {
    std::vector<Case> result;
    for (const MixedText& m : RealisticMix()) result.push_back(caseOf(m.text, m.source));
    return result;
  }();
  return all;
}

// The stored values and the constant the window's update works on.
struct Stored {
  std::array<Extended, 4> values{};
  Extended mmPerInch = Extended::fromBits(tavimo::MmPerInch);
  std::int32_t errorPosition = 0;
  tavimo::FieldState state() {
    return {{&values[0], &values[1], &values[2], &values[3]}, &mmPerInch, &errorPosition};
  }
};

void parseOne(const Case& c) {
  std::string_view view = c.fields[static_cast<std::size_t>(c.source)];
  benchmark::DoNotOptimize(view);
  benchmark::DoNotOptimize(tavimo::ParseNumber(view).value);
}

void format7One(const Case& c, char* out) {
  Extended value = c.value;
  benchmark::DoNotOptimize(value);
  benchmark::DoNotOptimize(tavimo::FormatFixedTo(value, 7, out));
  benchmark::ClobberMemory();
}

// The texts stay where the core wrote them: the field strings they would go
// into are no core work, and the same on either side of the comparison.
template <bool kAllFields>
void updateOne(const Case& c, const tavimo::FieldState& state) {
  tavimo::FieldTexts texts{};
  for (std::size_t unit = 0; unit < 4; ++unit) {
    if (kAllFields || unit == static_cast<std::size_t>(c.source)) texts[unit] = c.fields[unit];
  }
  tavimo::UpdateFields(c.source, texts, state,
                       [](LengthUnit, std::string_view written) { benchmark::DoNotOptimize(written); });
}

void parseBatch(int text, int calls) {
  const Case& c = shortCases()[static_cast<std::size_t>(text)];
  for (int i = 0; i < calls; ++i) parseOne(c);
}

void format7Batch(int text, int calls) {
  const Case& c = shortCases()[static_cast<std::size_t>(text)];
  char out[tavimo::kMaxFormattedLength];
  for (int i = 0; i < calls; ++i) format7One(c, out);
}

template <bool kAllFields>
void updateBatch(int text, int calls) {
  const Case& c = shortCases()[static_cast<std::size_t>(text)];
  Stored stored;
  const tavimo::FieldState state = stored.state();
  for (int i = 0; i < calls; ++i) updateOne<kAllFields>(c, state);
}

// The mix's texts side by side in one buffer, and their values in one
// array, as glibc's side has them: the few kilobytes a pass reads stay in the
// first-level cache, as the one text a keystroke parses does.
struct MixTexts {
  std::string buffer;
  std::vector<std::string_view> views;
};

const MixTexts& mixTexts() {
  static const MixTexts texts = [] {
    MixTexts result;
    for (const MixedText& m : RealisticMix()) result.buffer += m.text + '\0';
    const char* p = result.buffer.data();
    for (const MixedText& m : RealisticMix()) {
      result.views.emplace_back(p, m.text.size());
      p += m.text.size() + 1;
    }
    return result;
  }();
  return texts;
}

const std::vector<Extended>& mixValues() {
  static const std::vector<Extended> values = [] {
    std::vector<Extended> result;
    for (const Case& c : mixCases()) result.push_back(c.value);
    return result;
  }();
  return values;
}

void parseMixBatch(int, int calls) {
  const std::vector<std::string_view>& views = mixTexts().views;
  for (int i = 0; i < calls; ++i) {
    std::string_view view = views[static_cast<std::size_t>(i) % views.size()];
    benchmark::DoNotOptimize(view);
    benchmark::DoNotOptimize(tavimo::ParseNumber(view).value);
  }
}

void format7MixBatch(int, int calls) {
  const std::vector<Extended>& values = mixValues();
  char out[tavimo::kMaxFormattedLength];
  for (int i = 0; i < calls; ++i) {
    Extended value = values[static_cast<std::size_t>(i) % values.size()];
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(tavimo::FormatFixedTo(value, 7, out));
    benchmark::ClobberMemory();
  }
}

template <bool kAllFields>
void updateMixBatch(int, int calls) {
  const std::vector<Case>& cases = mixCases();
  Stored stored;
  const tavimo::FieldState state = stored.state();
  for (int i = 0; i < calls; ++i) updateOne<kAllFields>(cases[static_cast<std::size_t>(i) % cases.size()], state);
}

void shortTexts(benchmark::State& state, void (*batch)(int, int)) {
  for (auto _ : state) {
    for (int text = 0; text < kShortTextCount; ++text) batch(text, kCallsPerText);
  }
  state.SetItemsProcessed(state.iterations() * kShortTextCount * kCallsPerText);
}

void mixedTexts(benchmark::State& state, void (*batch)(int, int)) {
  for (auto _ : state) batch(0, kMixedTextCount);
  state.SetItemsProcessed(state.iterations() * kMixedTextCount);
}

}  // namespace

CoreBatches BATCHES_FUNCTION() {
  return {parseBatch,    format7Batch,    updateBatch<false>,    updateBatch<true>,
          parseMixBatch, format7MixBatch, updateMixBatch<false>, updateMixBatch<true>};
}

void REGISTER_FUNCTION() {
  benchmark::RegisterBenchmark("ParseNumber/mix/" BACKEND_NAME, mixedTexts, parseMixBatch);
  benchmark::RegisterBenchmark("FormatFixed7/mix/" BACKEND_NAME, mixedTexts, format7MixBatch);
  benchmark::RegisterBenchmark("Update/mix/" BACKEND_NAME, mixedTexts, updateMixBatch<false>);
  benchmark::RegisterBenchmark("Update4/mix/" BACKEND_NAME, mixedTexts, updateMixBatch<true>);
  benchmark::RegisterBenchmark("ParseNumber/short/" BACKEND_NAME, shortTexts, parseBatch);
  benchmark::RegisterBenchmark("FormatFixed7/short/" BACKEND_NAME, shortTexts, format7Batch);
  benchmark::RegisterBenchmark("Update/short/" BACKEND_NAME, shortTexts, updateBatch<false>);
  benchmark::RegisterBenchmark("Update4/short/" BACKEND_NAME, shortTexts, updateBatch<true>);
}
