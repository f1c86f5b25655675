// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Parse, format and whole-update speed of the core with both backends, beside
// glibc's strtold and snprintf on the same texts and values; prints the
// ratios that the targets are stated in.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "core_cases.h"
#include "tavimo/extended.h"

namespace {

void strtoldTexts(benchmark::State& state) {
  for (auto _ : state) {
    for (const char* text : kFieldTexts) benchmark::DoNotOptimize(std::strtold(text, nullptr));
  }
  state.SetItemsProcessed(state.iterations() * kFieldTextCount);
}

void snprintfValues(benchmark::State& state, const char* format) {
  long double values[kFieldTextCount];
  for (int i = 0; i < kFieldTextCount; ++i) values[i] = std::strtold(kFieldTexts[i], nullptr);
  char text[512];
  for (auto _ : state) {
    for (long double value : values) benchmark::DoNotOptimize(std::snprintf(text, sizeof text, format, value));
  }
  state.SetItemsProcessed(state.iterations() * kFieldTextCount);
}

// Keeps every benchmark's time per iteration, the median where runs are
// repeated, for the ratios.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) {
        nanoseconds_[run.run_name.str()] = run.GetAdjustedRealTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void printRatios() const {
    std::printf("\nRatios (time of the first over the second; per item where several texts run):\n");
    ratio("strtold", "ParseNumber/x87", 5.0, "at least");
    ratio("strtold", "ParseNumber/software", 0, "");
    ratio("snprintf/7", "FormatFixed7/x87", 8.0, "at least");
    ratio("snprintf/0", "FormatFixed0/x87", 8.0, "at least");
    ratio("snprintf/7", "FormatFixed7/software", 0, "");
    ratio("snprintf/0", "FormatFixed0/software", 0, "");
    ratio("ParseNumber/software", "ParseNumber/x87", 3.0, "at most");
    ratio("FormatFixed7/software", "FormatFixed7/x87", 3.0, "at most");
    ratio("Update/software", "Update/x87", 3.0, "at most");
    if (auto update = find("Update/x87")) {
      std::printf("  whole update with x87: %.1f ns (target: under 500 ns)\n", *update);
    }
    if (auto parse = find("ParseNumber/x87")) {
      std::printf("  ParseNumber/x87: %.1f ns per text\n", *parse / kFieldTextCount);
    }
  }

 private:
  const double* find(const std::string& name) const {
    const auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? nullptr : &found->second;
  }

  void ratio(const char* slow, const char* fast, double target, const char* bound) const {
    const double* a = find(slow);
    const double* b = find(fast);
    if (!a || !b) return;
    std::printf("  %-22s / %-22s = %6.2f", slow, fast, *a / *b);
    if (target > 0) std::printf("   (target: %s %.1f)", bound, target);
    std::printf("\n");
  }

  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  tavimo::ApplyFloatingPointSetting();
  benchmark::RegisterBenchmark("strtold", strtoldTexts);
  benchmark::RegisterBenchmark("snprintf/7", snprintfValues, "%.7Lf");
  benchmark::RegisterBenchmark("snprintf/0", snprintfValues, "%.0Lf");
  RegisterX87Benchmarks();
  RegisterSoftwareBenchmarks();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printRatios();
  benchmark::Shutdown();
  return 0;
}
