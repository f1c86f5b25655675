// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The core's benchmarks for one backend. This file is compiled twice: once
// against the core as the program builds it, once against a copy of the core
// built with the software arithmetic in a namespace of its own
// (TAVIMO_BENCH_SOFTWARE), so that one run measures both.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "core_cases.h"
#include "tavimo/length_conversion.h"
#include "tavimo/number_text.h"

#if defined(TAVIMO_BENCH_SOFTWARE)
#define BACKEND_NAME "software"
#define REGISTER_FUNCTION RegisterSoftwareBenchmarks
#else
#define BACKEND_NAME "x87"
#define REGISTER_FUNCTION RegisterX87Benchmarks
#endif

namespace {

using tavimo::Extended;

Extended valueOf(const char* text) { return tavimo::ParseNumber(text).value; }

void parse(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* text : kFieldTexts) benchmark::DoNotOptimize(tavimo::ParseNumber(text));
  }
  state.SetItemsProcessed(state.iterations() * kFieldTextCount);
}

void format(benchmark::State& state, int decimals) {
  Extended values[kFieldTextCount];
  for (int i = 0; i < kFieldTextCount; ++i) values[i] = valueOf(kFieldTexts[i]);
  char text[tavimo::kMaxFormattedLength];
  for (auto _ : state) {
    for (const Extended& value : values) {
      benchmark::DoNotOptimize(tavimo::FormatFixedTo(value, decimals, text));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * kFieldTextCount);
}

// One whole update: the four fields read, then the three others written
// from the source (the inch field).
void update(benchmark::State& state) {
  const Extended mmPerInch = Extended::fromBits(tavimo::MmPerInch);
  std::string fields[4] = {"", "25.4000000", "25400", "1000.000"};  // by LengthUnit
  int next = 0;
  for (auto _ : state) {
    fields[0] = kFieldTexts[next];
    next = (next + 1) % kFieldTextCount;
    Extended values[4];
    for (int i = 0; i < 4; ++i) values[i] = tavimo::ParseNumber(fields[i]).value;
    tavimo::ConvertLength(tavimo::LengthUnit::Inch, values[0], mmPerInch,
                          [&](tavimo::LengthUnit target, std::string_view text) {
                            fields[static_cast<int>(target)].assign(text);
                          });
    benchmark::DoNotOptimize(fields);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace

void REGISTER_FUNCTION() {
  benchmark::RegisterBenchmark("ParseNumber/" BACKEND_NAME, parse);
  benchmark::RegisterBenchmark("FormatFixed7/" BACKEND_NAME, format, 7);
  benchmark::RegisterBenchmark("FormatFixed0/" BACKEND_NAME, format, 0);
  benchmark::RegisterBenchmark("Update/" BACKEND_NAME, update);
}
