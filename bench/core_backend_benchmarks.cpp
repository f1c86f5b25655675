// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The core's benchmarks for one backend. This file is compiled twice: once
// against the core as the program builds it, once against a copy of the core
// built with the software arithmetic in a namespace of its own
// (TAVIMO_BENCH_SOFTWARE), so that one run measures both.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <string>

#include "core_cases.h"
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
using Fields = std::array<std::string, 4>;  // by LengthUnit

Extended valueOf(const char* text) { return tavimo::ParseNumber(text).value; }

// One whole update's core work: the source (the inch field) read, then the
// texts of the three others made from it and handed to
// deliver(LengthUnit, std::string_view). The program does not parse the
// three texts it wrote itself.
template <typename Deliver>
void update(const Fields& fields, Deliver&& deliver) {
  const Extended inch = tavimo::ParseNumber(fields[0]).value;
  tavimo::ConvertLength(tavimo::LengthUnit::Inch, inch, Extended::fromBits(tavimo::MmPerInch), deliver);
}

// The fields as they stand after the user typed each text into the inch field.
const std::array<Fields, kFieldTextCount>& updatedFields() {
  static const std::array<Fields, kFieldTextCount> all = [] {
    std::array<Fields, kFieldTextCount> result;
    for (int i = 0; i < kFieldTextCount; ++i) {
      Fields& fields = result[static_cast<std::size_t>(i)];
      fields[0] = kFieldTexts[i];
      update(Fields(fields), [&](tavimo::LengthUnit target, std::string_view text) {
        fields[static_cast<std::size_t>(target)].assign(text);
      });
    }
    return result;
  }();
  return all;
}

void parseBatch(int text, int calls) {
  const std::string_view view = kFieldTexts[text];
  for (int i = 0; i < calls; ++i) {
    benchmark::DoNotOptimize(view);
    benchmark::DoNotOptimize(tavimo::ParseNumber(view).value);
  }
}

void parseMixedBatch(int, int calls) {
  static const std::array<std::string_view, kMixedTextCount> views = [] {
    std::array<std::string_view, kMixedTextCount> result;
    for (int i = 0; i < kMixedTextCount; ++i) result[static_cast<std::size_t>(i)] = kFieldTexts[MixedTextOrder()[i]];
    return result;
  }();
  for (int i = 0; i < calls; ++i) {
    std::string_view view = views[static_cast<std::size_t>(i % kMixedTextCount)];
    benchmark::DoNotOptimize(view);
    benchmark::DoNotOptimize(tavimo::ParseNumber(view).value);
  }
}

const std::array<Extended, kFieldTextCount>& fieldValues() {
  static const std::array<Extended, kFieldTextCount> all = [] {
    std::array<Extended, kFieldTextCount> result;
    for (int i = 0; i < kFieldTextCount; ++i) result[static_cast<std::size_t>(i)] = valueOf(kFieldTexts[i]);
    return result;
  }();
  return all;
}

void format7Batch(int text, int calls) {
  Extended value = fieldValues()[static_cast<std::size_t>(text)];
  char out[tavimo::kMaxFormattedLength];
  for (int i = 0; i < calls; ++i) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(tavimo::FormatFixedTo(value, 7, out));
    benchmark::ClobberMemory();
  }
}

// The texts stay where the core wrote them: the field strings they would go
// into are no core work, and the same on either side of the comparison.
void updateBatch(int text, int calls) {
  const Fields& fields = updatedFields()[static_cast<std::size_t>(text)];
  for (int i = 0; i < calls; ++i) {
    update(fields, [](tavimo::LengthUnit, std::string_view written) { benchmark::DoNotOptimize(written); });
  }
}

void allTexts(benchmark::State& state, void (*batch)(int, int)) {
  for (auto _ : state) {
    for (int text = 0; text < kFieldTextCount; ++text) batch(text, kCallsPerText);
  }
  state.SetItemsProcessed(state.iterations() * kFieldTextCount * kCallsPerText);
}

void mixedTexts(benchmark::State& state, void (*batch)(int, int)) {
  for (auto _ : state) batch(0, kMixedTextCount);
  state.SetItemsProcessed(state.iterations() * kMixedTextCount);
}

}  // namespace

CoreBatches BATCHES_FUNCTION() { return {parseBatch, parseMixedBatch, format7Batch, updateBatch}; }

void REGISTER_FUNCTION() {
  benchmark::RegisterBenchmark("ParseNumber/" BACKEND_NAME, allTexts, parseBatch);
  benchmark::RegisterBenchmark("ParseNumberMixed/" BACKEND_NAME, mixedTexts, parseMixedBatch);
  benchmark::RegisterBenchmark("FormatFixed7/" BACKEND_NAME, allTexts, format7Batch);
  benchmark::RegisterBenchmark("Update/" BACKEND_NAME, allTexts, updateBatch);
}
