// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Parse, format and whole-update speed of the core with both backends, beside
// glibc's strtold and snprintf on the same texts and values. After the
// Google Benchmark timings it prints the table of targets: each ratio
// measured with the compared functions in turns (interleaved_ratio.h).
//
//   tavimo_core_benchmark [--ratio_rounds=N] [Google Benchmark flags]
//
// --benchmark_filter=^$ skips the separate timings and prints only the table.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <algorithm>
#include <string>
#include <vector>

#include "core_cases.h"
#include "interleaved_ratio.h"
#include "tavimo/extended.h"

namespace {

// ---- the same work with glibc -------------------------------------------

}  // namespace

const int* MixedTextOrder() {
  static const std::vector<int> order = [] {
    std::vector<int> result;
    for (int i = 0; i < kMixedTextCount; ++i) result.push_back(i % kFieldTextCount);
    std::shuffle(result.begin(), result.end(), std::mt19937(22));
    return result;
  }();
  return order.data();
}

namespace {

void strtoldMixedBatch(int, int calls) {
  static const std::vector<const char*> inputs = [] {
    std::vector<const char*> result;
    for (int i = 0; i < kMixedTextCount; ++i) result.push_back(kFieldTexts[MixedTextOrder()[i]]);
    return result;
  }();
  for (int i = 0; i < calls; ++i) {
    const char* input = inputs[static_cast<std::size_t>(i % kMixedTextCount)];
    benchmark::DoNotOptimize(input);
    benchmark::DoNotOptimize(std::strtold(input, nullptr));
  }
}

void strtoldBatch(int text, int calls) {
  const char* const input = kFieldTexts[text];
  for (int i = 0; i < calls; ++i) {
    benchmark::DoNotOptimize(input);
    benchmark::DoNotOptimize(std::strtold(input, nullptr));
  }
}

void snprintf7Batch(int text, int calls) {
  long double value = std::strtold(kFieldTexts[text], nullptr);
  char out[512];
  for (int i = 0; i < calls; ++i) {
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%.7Lf", value));
    benchmark::ClobberMemory();
  }
}

// The whole update's work with the fields in the order of LengthUnit (inch,
// millimetre, micrometre, mil): the source read (the program does not parse
// the texts it wrote), the conversion from inch in long double, three texts
// written into a buffer (as the core's stay in its own).
void glibcUpdate(const std::array<std::string, 4>& fields) {
  const long double inch = std::strtold(fields[0].c_str(), nullptr);
  const long double mmPerInch = 25.4L;
  char text[512];
  benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.7Lf", inch * mmPerInch));
  benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.3Lf", inch * 1000));
  benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.0Lf", inch * mmPerInch * 1000));
  benchmark::ClobberMemory();
}

// The fields as the update from the text leaves them.
std::array<std::string, 4> glibcFields(int text) {
  const long double inch = std::strtold(kFieldTexts[text], nullptr);
  char mm[512], micrometre[512], mil[512];
  std::snprintf(mm, sizeof mm, "%.7Lf", inch * 25.4L);
  std::snprintf(micrometre, sizeof micrometre, "%.0Lf", inch * 25.4L * 1000);
  std::snprintf(mil, sizeof mil, "%.3Lf", inch * 1000);
  return {kFieldTexts[text], mm, micrometre, mil};
}

void glibcUpdateBatch(int text, int calls) {
  const std::array<std::string, 4> fields = glibcFields(text);
  for (int i = 0; i < calls; ++i) glibcUpdate(fields);
}

void glibcMixedBenchmark(benchmark::State& state, bench::Batch batch) {
  for (auto _ : state) batch(0, kMixedTextCount);
  state.SetItemsProcessed(state.iterations() * kMixedTextCount);
}

void glibcBenchmark(benchmark::State& state, bench::Batch batch) {
  for (auto _ : state) {
    for (int text = 0; text < kFieldTextCount; ++text) batch(text, kCallsPerText);
  }
  state.SetItemsProcessed(state.iterations() * kFieldTextCount * kCallsPerText);
}

// ---- the table of targets -----------------------------------------------

struct Row {
  const char* name;
  bench::Batch slow;
  bench::Batch fast;
  int calls;  // per batch: about ten microseconds of the faster function
  bool mixed;  // one batch through the texts in random order, not one per text
  double least;  // the ratio must lie in [least, most]
  double most;
};

void printTable(int rounds) {
  const CoreBatches x87 = X87Batches();
  const CoreBatches software = SoftwareBatches();
  constexpr double kAny = 1e9;
  const Row rows[] = {
      {"ParseNumber x87 vs strtold", strtoldBatch, x87.parse, 1000, false, 5.0, kAny},
      // The texts in random order, as keystrokes parse them.
      {"ParseNumber x87 vs strtold, texts mixed", strtoldMixedBatch, x87.parseMixed, 5000, true, 5.0, kAny},
      {"FormatFixed x87, 7 decimals vs snprintf %.7Lf", snprintf7Batch, x87.format7, 500, false, 8.0, kAny},
      {"whole update x87 vs strtold + snprintf", glibcUpdateBatch, x87.update, 100, false, 5.0, kAny},
      {"ParseNumber software over x87", software.parse, x87.parse, 1000, false, 1.0, 2.0},
      {"ParseNumber software over x87, texts mixed", software.parseMixed, x87.parseMixed, 5000, true, 1.0, 2.0},
      {"FormatFixed 7 software over x87", software.format7, x87.format7, 500, false, 1.0, 2.0},
      {"whole update software over x87", software.update, x87.update, 100, false, 1.0, 2.0},
  };
  std::printf("\nRatios: time of the slower over the faster, both run in turns; the median over %d rounds\n"
              "of the median over the texts (one batch of them all for a mixed row), with the 10th and 90th percentile over the rounds.\n\n",
              rounds);
  std::vector<bench::RatioMeter> meters;
  for (const Row& row : rows) meters.emplace_back(row.slow, row.fast, row.mixed ? 1 : kFieldTextCount, row.calls);
  const std::vector<bench::Ratio> ratios = bench::MeasureRatios(meters, rounds);
  std::printf("%-47s %7s  %-15s %-10s %s\n", "row", "ratio", "spread", "target", "verdict");
  bool allMet = true;
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    const Row& row = rows[r];
    const bench::Ratio& ratio = ratios[r];
    const bool met = ratio.median >= row.least && ratio.median <= row.most;
    allMet = allMet && met;
    char spread[32], target[32];
    std::snprintf(spread, sizeof spread, "%.2f-%.2f", ratio.low, ratio.high);
    if (row.most < kAny) {
      std::snprintf(target, sizeof target, "%.0f-%.0f", row.least, row.most);
    } else {
      std::snprintf(target, sizeof target, ">= %.0f", row.least);
    }
    std::printf("%-47s %7.2f  %-15s %-10s %s\n", row.name, ratio.median, spread, target, met ? "met" : "NOT MET");
    std::printf("    %.1f ns over %.1f ns a call%s", ratio.slowNanoseconds, ratio.fastNanoseconds,
                row.mixed ? ", the five texts in a random order" : "; by text:");
    for (int text = 0; text < (row.mixed ? 0 : kFieldTextCount); ++text) {
      std::printf(" \"%s\" %.2f", kFieldTexts[text], ratio.perItem[static_cast<std::size_t>(text)]);
    }
    std::printf("\n");
  }
  std::printf("\n%s\n", allMet ? "every target met" : "some targets not met");
}

}  // namespace

int main(int argc, char** argv) {
  tavimo::ApplyFloatingPointSetting();
  benchmark::RegisterBenchmark("strtold", glibcBenchmark, strtoldBatch);
  benchmark::RegisterBenchmark("strtold/mixed", glibcMixedBenchmark, strtoldMixedBatch);
  benchmark::RegisterBenchmark("snprintf/7", glibcBenchmark, snprintf7Batch);
  benchmark::RegisterBenchmark("Update/glibc", glibcBenchmark, glibcUpdateBatch);
  RegisterX87Benchmarks();
  RegisterSoftwareBenchmarks();
  benchmark::Initialize(&argc, argv);
  int rounds = 1000;  // about a second and a half: longer than the machine mostly stays in one state
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--ratio_rounds=", 15) == 0) {
      rounds = std::atoi(argv[i] + 15);
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
      return 2;
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printTable(rounds > 0 ? rounds : 1);
  return 0;
}
