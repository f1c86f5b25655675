// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Parse, format and whole-update speed of the core with both backends, beside
// glibc's strtold and snprintf on the same texts and values. After the
// Google Benchmark timings it prints the table of targets: each ratio
// measured with the compared functions in turns (interleaved_ratio.h), the
// headline rows on a realistic mix of field texts, then the short texts one
// by one.
//
//   tavimo_core_benchmark [--ratio_rounds=N] [--rows=TEXT] [--print_mix] [Google Benchmark flags]
//
// --benchmark_filter=^$ skips the separate timings and prints only the table;
// --rows=TEXT measures only the rows whose name holds TEXT. The pairs of the
// table take their rounds in turns, so that each finds the branch predictor
// and the caches as the other rows left them, as a keystroke finds them after
// the window's own work; a row measured alone finds them as its own last
// round left them, with the mix's branches partly learnt, and reads faster.
// --print_mix lists the mix, the source field of each text first.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core_cases.h"
#include "interleaved_ratio.h"
#include "tavimo/extended.h"
#include "tavimo/length_conversion.h"
#include "tavimo/number_text.h"

namespace {

// ---- the realistic mix ---------------------------------------------------

// Draws from a fixed-seed generator with plain modulo arithmetic, so that the
// mix is the same with every standard library.
class MixMaker {
 public:
  std::vector<MixedText> make() {
    std::vector<MixedText> mix;
    for (int i = 0; i < kMixedTextCount; ++i) {
      const unsigned kind = below(100);
      if (kind < 40) {
        const int source = static_cast<int>(below(4));
        mix.push_back({typed(source), source});
      } else if (kind < 80) {
        mix.push_back(written());
      } else if (kind < 90) {
        mix.push_back({fullField(), static_cast<int>(below(4))});
      } else if (kind < 95) {
        mix.push_back({exponent(), static_cast<int>(below(4))});
      } else {
        mix.push_back({stopped(), static_cast<int>(below(4))});
      }
    }
    return mix;  // drawn kind by kind at random: already in a random order
  }

 private:
  unsigned below(unsigned n) { return static_cast<unsigned>(random_() % n); }
  char digit() { return static_cast<char>('0' + below(10)); }
  char leadDigit() { return static_cast<char>('1' + below(9)); }
  std::string digits(unsigned count) {
    std::string s;
    for (unsigned i = 0; i < count; ++i) s += digit();
    return s;
  }

  // What the key filters let through: digits, one point (not in the
  // micrometre field), now and then a leading minus. "1", "25.4", "0.75",
  // "1200", "-3.125".
  std::string typed(int source) {
    std::string s = below(20) == 0 ? "-" : "";
    const bool fraction = source != 2 && below(2) == 0;
    static constexpr unsigned kIntegerDigits[] = {1, 1, 1, 2, 2, 2, 3, 3, 4, 5};
    const unsigned integerDigits = kIntegerDigits[below(10)];
    if (fraction && integerDigits == 1 && below(3) == 0) {
      s += '0';
    } else {
      s += leadDigit();
      s += digits(integerDigits - 1);
    }
    if (fraction) s += "." + digits(1 + below(4));
    return s;
  }

  // One of the three texts an update from a typed text wrote, in its field:
  // "25400.0000000", "39.3700787", "1000.000", "25400".
  MixedText written() {
    const int source = static_cast<int>(below(4));
    const tavimo::Extended value = tavimo::ParseNumber(typed(source)).value;
    std::array<std::string, 4> fields;
    tavimo::ConvertLength(static_cast<tavimo::LengthUnit>(source), value, tavimo::Extended::fromBits(tavimo::MmPerInch),
                          [&](tavimo::LengthUnit target, std::string_view text) {
                            fields[static_cast<std::size_t>(target)].assign(text);
                          });
    const int target = static_cast<int>(tavimo::TargetsOf(static_cast<tavimo::LengthUnit>(source))[below(3)]);
    return {fields[static_cast<std::size_t>(target)], target};
  }

  // A field filled to its 15 characters: fifteen digits, or fourteen and a
  // point.
  std::string fullField() {
    std::string s(1, leadDigit());
    if (below(2) == 0) return s + digits(14);
    const unsigned point = 1 + below(13);
    return s + digits(point - 1) + "." + digits(14 - point);
  }

  // Pasted: "1e-5", "2.5E+3", "6.02e23", or the program's own exponent form
  // " 1.3E+0036".
  std::string exponent() {
    if (below(5) == 0) return std::string(" ") + leadDigit() + "." + digit() + "E+00" + std::to_string(36 + below(5));
    std::string s(1, leadDigit());
    s += digits(below(3));
    if (below(2) == 0) s += "." + digits(1 + below(3));
    s += below(10) < 7 ? 'e' : 'E';
    const unsigned sign = below(20);
    if (sign < 9) s += '-';
    if (sign >= 9 && sign < 12) s += '+';
    s += std::to_string(below(5) == 0 ? 31 + below(10) : below(31));
    return s;
  }

  // Half typed or pasted with something after the number: "", "-", "12.",
  // "12-3", "1.2.3", "25 mm", "2.5e-".
  std::string stopped() {
    switch (below(8)) {
      case 0: return "";
      case 1: return "-";
      case 2: return typed(0) + ".";
      case 3: return typed(0) + "-" + digits(below(3));
      case 4: return typed(0) + "." + digits(1 + below(2));
      case 5: return typed(0) + " mm";
      case 6: return typed(0) + "e";
      default: return typed(0) + "e-";
    }
  }

  std::mt19937 random_{31};
};

// ---- the same work with glibc -------------------------------------------

// A case for glibc: the fields as the core's update left them (the same
// texts as the core reads) and the core's value of the source text.
struct GlibcCase {
  int source;
  std::array<std::string, 4> fields;
  long double value;
};

long double longDoubleOf(tavimo::Extended value) {
  const tavimo::ExtendedBits bits = value.bits();
  long double result = 0;
  std::memcpy(&result, &bits, 10);
  return result;
}

GlibcCase glibcCaseOf(const std::string& text, int source) {
  const tavimo::Extended value = tavimo::ParseNumber(text).value;
  GlibcCase c{source, {}, longDoubleOf(value)};
  c.fields[static_cast<std::size_t>(source)] = text;
  tavimo::ConvertLength(static_cast<tavimo::LengthUnit>(source), value, tavimo::Extended::fromBits(tavimo::MmPerInch),
                        [&](tavimo::LengthUnit target, std::string_view written) {
                          c.fields[static_cast<std::size_t>(target)].assign(written);
                        });
  return c;
}

const std::vector<GlibcCase>& glibcShortCases() {
  static const std::vector<GlibcCase> all = [] {
    std::vector<GlibcCase> result;
    for (const char* text : kShortTexts) result.push_back(glibcCaseOf(text, 0));
    return result;
  }();
  return all;
}

const std::vector<GlibcCase>& glibcMixCases() {
  static const std::vector<GlibcCase> all = [] {
    std::vector<GlibcCase> result;
    for (const MixedText& m : RealisticMix()) result.push_back(glibcCaseOf(m.text, m.source));
    return result;
  }();
  return all;
}

void strtoldOne(const GlibcCase& c) {
  const char* input = c.fields[static_cast<std::size_t>(c.source)].c_str();
  benchmark::DoNotOptimize(input);
  benchmark::DoNotOptimize(std::strtold(input, nullptr));
}

void snprintf7One(const GlibcCase& c, char* out, std::size_t size) {
  long double value = c.value;
  benchmark::DoNotOptimize(value);
  benchmark::DoNotOptimize(std::snprintf(out, size, "%.7Lf", value));
  benchmark::ClobberMemory();
}

// The conversion steps of the core (length_conversion.cpp) in long double,
// with the targets in the order the core writes them.
struct GlibcTarget {
  int unit;
  const char* format;
};
constexpr GlibcTarget kInch{0, "%.7Lf"}, kMm{1, "%.7Lf"}, kMicrometre{2, "%.0Lf"}, kMil{3, "%.3Lf"};
constexpr std::array<std::array<GlibcTarget, 3>, 4> kGlibcTargets = {{
    {kMm, kMil, kMicrometre},
    {kInch, kMil, kMicrometre},
    {kInch, kMil, kMm},
    {kMm, kInch, kMicrometre},
}};

long double glibcConverted(int source, int step, long double v) {
  const long double k = 25.4L, thousand = 1000;
  switch (source) {
    case 0: return step == 0 ? v * k : step == 1 ? v * thousand : (v * k) * thousand;
    case 1: return step == 0 ? v / k : step == 1 ? (v / k) * thousand : v * thousand;
    case 2: return step == 0 ? v / (k * thousand) : step == 1 ? v / k : v / thousand;
    default: return step == 0 ? (v * k) / thousand : step == 1 ? v / thousand : v * k;
  }
}

// The update's work: the fields read (the source alone, or all four), the
// three targets' values from the source's, their texts written into a buffer
// (as the core's stay in its own).
template <bool kAllFields>
void glibcUpdateOne(const GlibcCase& c, long double (&values)[4]) {
  for (std::size_t unit = 0; unit < 4; ++unit) {
    if (kAllFields || unit == static_cast<std::size_t>(c.source)) {
      const char* input = c.fields[unit].c_str();
      benchmark::DoNotOptimize(input);
      values[unit] = std::strtold(input, nullptr);
    }
  }
  char text[512];
  for (int step = 0; step < 3; ++step) {
    const GlibcTarget& target = kGlibcTargets[static_cast<std::size_t>(c.source)][static_cast<std::size_t>(step)];
    benchmark::DoNotOptimize(std::snprintf(text, sizeof text, target.format,
                                           glibcConverted(c.source, step, values[static_cast<std::size_t>(c.source)])));
  }
  benchmark::ClobberMemory();
}

void strtoldBatch(int text, int calls) {
  const GlibcCase& c = glibcShortCases()[static_cast<std::size_t>(text)];
  for (int i = 0; i < calls; ++i) strtoldOne(c);
}

void snprintf7Batch(int text, int calls) {
  const GlibcCase& c = glibcShortCases()[static_cast<std::size_t>(text)];
  char out[512];
  for (int i = 0; i < calls; ++i) snprintf7One(c, out, sizeof out);
}

template <bool kAllFields>
void glibcUpdateBatch(int text, int calls) {
  const GlibcCase& c = glibcShortCases()[static_cast<std::size_t>(text)];
  long double values[4] = {};
  for (int i = 0; i < calls; ++i) glibcUpdateOne<kAllFields>(c, values);
}

// The mix's texts side by side in one buffer, and their values in one
// array, as the core's side has them.
struct GlibcMixTexts {
  std::string buffer;
  std::vector<const char*> texts;
  std::vector<long double> values;
};

const GlibcMixTexts& glibcMixTexts() {
  static const GlibcMixTexts all = [] {
    GlibcMixTexts result;
    for (const MixedText& m : RealisticMix()) result.buffer += m.text + '\0';
    const char* p = result.buffer.data();
    for (const MixedText& m : RealisticMix()) {
      result.texts.push_back(p);
      p += m.text.size() + 1;
    }
    for (const GlibcCase& c : glibcMixCases()) result.values.push_back(c.value);
    return result;
  }();
  return all;
}

void strtoldMixBatch(int, int calls) {
  const std::vector<const char*>& texts = glibcMixTexts().texts;
  for (int i = 0; i < calls; ++i) {
    const char* input = texts[static_cast<std::size_t>(i) % texts.size()];
    benchmark::DoNotOptimize(input);
    benchmark::DoNotOptimize(std::strtold(input, nullptr));
  }
}

void snprintf7MixBatch(int, int calls) {
  const std::vector<long double>& values = glibcMixTexts().values;
  char out[512];
  for (int i = 0; i < calls; ++i) {
    long double value = values[static_cast<std::size_t>(i) % values.size()];
    benchmark::DoNotOptimize(value);
    benchmark::DoNotOptimize(std::snprintf(out, sizeof out, "%.7Lf", value));
    benchmark::ClobberMemory();
  }
}

template <bool kAllFields>
void glibcUpdateMixBatch(int, int calls) {
  const std::vector<GlibcCase>& cases = glibcMixCases();
  long double values[4] = {};
  for (int i = 0; i < calls; ++i) glibcUpdateOne<kAllFields>(cases[static_cast<std::size_t>(i) % cases.size()], values);
}

void glibcShortBenchmark(benchmark::State& state, bench::Batch batch) {
  for (auto _ : state) {
    for (int text = 0; text < kShortTextCount; ++text) batch(text, kCallsPerText);
  }
  state.SetItemsProcessed(state.iterations() * kShortTextCount * kCallsPerText);
}

void glibcMixBenchmark(benchmark::State& state, bench::Batch batch) {
  for (auto _ : state) batch(0, kMixedTextCount);
  state.SetItemsProcessed(state.iterations() * kMixedTextCount);
}

// ---- the table of targets -----------------------------------------------

constexpr double kAny = 1e9;

struct Row {
  std::string name;
  bench::Batch slow;
  bench::Batch fast;
  int calls;  // per batch: about ten microseconds of the faster function, or the whole mix
  bool mixed;  // one batch through the mix, not one per short text
  double least;  // the ratio must lie in [least, most]
  double most;
};

// The rows of one backend against glibc, and of the software backend over
// the x87 (where the software backend is a second copy on the same machine:
// how much the platforms without an x87 pay).
void addGlibcRows(std::vector<Row>& rows, const char* backend, const CoreBatches& core, bool mixed) {
  const std::string on = mixed ? ", mix" : ", short texts";
  const std::string b = std::string(" ") + backend;
  if (mixed) {
    rows.push_back({"ParseNumber" + b + " vs strtold" + on, strtoldMixBatch, core.parseMix, kMixedTextCount, true, 5, kAny});
    rows.push_back({"FormatFixed 7" + b + " vs snprintf %.7Lf" + on, snprintf7MixBatch, core.format7Mix, kMixedTextCount, true, 8,
                    kAny});
    rows.push_back({"update 4 parses + 3 formats" + b + " vs glibc" + on, glibcUpdateMixBatch<true>, core.update4Mix,
                    kMixedTextCount, true, 5, kAny});
    rows.push_back({"update as the window runs it" + b + " vs glibc" + on, glibcUpdateMixBatch<false>, core.updateMix,
                    kMixedTextCount, true, 5, kAny});
  } else {
    rows.push_back({"ParseNumber" + b + " vs strtold" + on, strtoldBatch, core.parse, 1000, false, 5, kAny});
    rows.push_back({"FormatFixed 7" + b + " vs snprintf %.7Lf" + on, snprintf7Batch, core.format7, 500, false, 8, kAny});
    rows.push_back({"update 4 parses + 3 formats" + b + " vs glibc" + on, glibcUpdateBatch<true>, core.update4, 100,
                    false, 5, kAny});
    rows.push_back({"update as the window runs it" + b + " vs glibc" + on, glibcUpdateBatch<false>, core.update, 100,
                    false, 5, kAny});
  }
}

void addSoftwareOverX87Rows(std::vector<Row>& rows, const CoreBatches& software, const CoreBatches& x87) {
  rows.push_back({"ParseNumber software over x87, mix", software.parseMix, x87.parseMix, kMixedTextCount, true, 0, 2});
  rows.push_back({"FormatFixed 7 software over x87, mix", software.format7Mix, x87.format7Mix, kMixedTextCount, true, 0, 2});
  rows.push_back({"update 4 parses + 3 formats software over x87, mix", software.update4Mix, x87.update4Mix, kMixedTextCount, true,
                  0, 2});
}

void printRow(const Row& row, const bench::Ratio& ratio, bool& allMet) {
  const bool met = ratio.median >= row.least && ratio.median <= row.most;
  allMet = allMet && met;
  char spread[32], target[32];
  std::snprintf(spread, sizeof spread, "%.2f-%.2f", ratio.low, ratio.high);
  if (row.most >= kAny) {
    std::snprintf(target, sizeof target, ">= %.0f", row.least);
  } else if (row.least <= 0) {
    std::snprintf(target, sizeof target, "<= %.0f", row.most);
  } else {
    std::snprintf(target, sizeof target, "%.0f-%.0f", row.least, row.most);
  }
  std::printf("%-64s %6.2f  %-11s %-6s %s\n", row.name.c_str(), ratio.median, spread, target, met ? "met" : "NOT MET");
  std::printf("    %.1f ns over %.1f ns a call%s", ratio.slowNanoseconds, ratio.fastNanoseconds,
              row.mixed ? ", through the mix" : "; by text:");
  for (int text = 0; text < (row.mixed ? 0 : kShortTextCount); ++text) {
    std::printf(" \"%s\" %.2f", kShortTexts[text], ratio.perItem[static_cast<std::size_t>(text)]);
  }
  std::printf("\n");
}

void printTable(int rounds, const std::string& only) {
  const CoreBatches x87 = X87Batches();
  const CoreBatches software = SoftwareBatches();
  std::vector<Row> mixRows, shortRows;
  addGlibcRows(mixRows, "x87", x87, true);
  addGlibcRows(mixRows, "software", software, true);
  addSoftwareOverX87Rows(mixRows, software, x87);
  addGlibcRows(shortRows, "x87", x87, false);
  addGlibcRows(shortRows, "software", software, false);

  for (std::vector<Row>* rows : {&mixRows, &shortRows}) {
    std::erase_if(*rows, [&](const Row& row) { return row.name.find(only) == std::string::npos; });
  }
  std::vector<bench::RatioMeter> meters;
  for (const std::vector<Row>* rows : {&mixRows, &shortRows}) {
    for (const Row& row : *rows) meters.emplace_back(row.slow, row.fast, row.mixed ? 1 : kShortTextCount, row.calls);
  }
  const std::vector<bench::Ratio> ratios = bench::MeasureRatios(meters, rounds);

  std::printf("\nRatios: time of the slower over the faster, both run in turns; the median over %d rounds\n"
              "(of the median over the texts for a short-text row), with the 10th and 90th percentile over the rounds.\n"
              "The mix: %d field texts in a random order, %s.\n"
              "The window's update reads the source field alone; the other rows' updates read all four.\n\n",
              rounds, kMixedTextCount, kMixDescription);
  std::printf("%-64s %6s  %-11s %-6s %s\n", "row", "ratio", "spread", "target", "verdict");
  bool allMet = true;
  std::size_t r = 0;
  for (const Row& row : mixRows) printRow(row, ratios[r++], allMet);
  if (!shortRows.empty()) std::printf("\nThe short texts, each repeated:\n");
  for (const Row& row : shortRows) printRow(row, ratios[r++], allMet);
  std::printf("\n%s\n", allMet ? "every target met" : "some targets not met");
}

}  // namespace

const std::vector<MixedText>& RealisticMix() {
  static const std::vector<MixedText> mix = MixMaker().make();
  return mix;
}

int main(int argc, char** argv) {
  tavimo::ApplyFloatingPointSetting();
  benchmark::RegisterBenchmark("strtold/mix", glibcMixBenchmark, strtoldMixBatch);
  benchmark::RegisterBenchmark("snprintf7/mix", glibcMixBenchmark, snprintf7MixBatch);
  benchmark::RegisterBenchmark("Update/mix/glibc", glibcMixBenchmark, glibcUpdateMixBatch<false>);
  benchmark::RegisterBenchmark("Update4/mix/glibc", glibcMixBenchmark, glibcUpdateMixBatch<true>);
  benchmark::RegisterBenchmark("strtold/short", glibcShortBenchmark, strtoldBatch);
  benchmark::RegisterBenchmark("snprintf7/short", glibcShortBenchmark, snprintf7Batch);
  benchmark::RegisterBenchmark("Update/short/glibc", glibcShortBenchmark, glibcUpdateBatch<false>);
  benchmark::RegisterBenchmark("Update4/short/glibc", glibcShortBenchmark, glibcUpdateBatch<true>);
  RegisterX87Benchmarks();
  RegisterSoftwareBenchmarks();
  benchmark::Initialize(&argc, argv);
  int rounds = 1000;  // a few seconds: longer than the machine mostly stays in one state
  std::string only;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--ratio_rounds=", 15) == 0) {
      rounds = std::atoi(argv[i] + 15);
    } else if (std::strncmp(argv[i], "--rows=", 7) == 0) {
      only = argv[i] + 7;
    } else if (std::strcmp(argv[i], "--print_mix") == 0) {
      for (const MixedText& m : RealisticMix()) std::printf("%d \"%s\"\n", m.source, m.text.c_str());
      return 0;
    } else {
      std::fprintf(stderr, "unknown argument: %s\n", argv[i]);
      return 2;
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printTable(rounds > 0 ? rounds : 1, only);
  return 0;
}
