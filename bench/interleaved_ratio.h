// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The time ratio of two functions, measured in turns. The machine drifts
// between a fast and a slow state, so two functions timed one after the other
// can differ by that drift alone; timed in short alternating batches within
// one loop, both see the same state and the ratio stays stable.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

// A batch makes `calls` calls of one function on case `item`.
using Batch = void (*)(int item, int calls);

struct Ratio {
  double median;  // over the rounds
  double low;     // 10th percentile over the rounds
  double high;    // 90th percentile
  std::vector<double> perItem;  // each item's median over the rounds
  double slowNanoseconds;  // a call's time, the median over rounds and items
  double fastNanoseconds;
};

inline double percentile(std::vector<double> values, double fraction) {
  std::sort(values.begin(), values.end());
  const double place = fraction * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(place);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (place - static_cast<double>(below));
}

inline double secondsOf(Batch batch, int item, int calls) {
  const auto start = std::chrono::steady_clock::now();
  batch(item, calls);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Time of `slow` over time of `fast`, one round at a time. Each round times
// one batch of each on every item, the order swapped from round to round; a
// round's ratio is the median of its items' ratios.
class RatioMeter {
 public:
  RatioMeter(Batch slow, Batch fast, int items, int calls)
      : slow_(slow), fast_(fast), calls_(calls), itemRatios_(static_cast<std::size_t>(items)) {}

  // Runs every batch once, untimed, so that the rounds find code and data warm.
  void warmUp() const {
    for (std::size_t item = 0; item < itemRatios_.size(); ++item) {
      slow_(static_cast<int>(item), calls_);
      fast_(static_cast<int>(item), calls_);
    }
  }

  void runRound() {
    std::vector<double> ratios;
    for (std::size_t item = 0; item < itemRatios_.size(); ++item) {
      const int i = static_cast<int>(item);
      double slowSeconds, fastSeconds;
      if (roundRatios_.size() % 2 == 0) {
        slowSeconds = secondsOf(slow_, i, calls_);
        fastSeconds = secondsOf(fast_, i, calls_);
      } else {
        fastSeconds = secondsOf(fast_, i, calls_);
        slowSeconds = secondsOf(slow_, i, calls_);
      }
      ratios.push_back(slowSeconds / fastSeconds);
      itemRatios_[item].push_back(ratios.back());
      slowTimes_.push_back(slowSeconds * 1e9 / calls_);
      fastTimes_.push_back(fastSeconds * 1e9 / calls_);
    }
    roundRatios_.push_back(percentile(ratios, 0.5));
  }

  Ratio result() const {
    Ratio ratio{percentile(roundRatios_, 0.5), percentile(roundRatios_, 0.1), percentile(roundRatios_, 0.9), {},
                percentile(slowTimes_, 0.5), percentile(fastTimes_, 0.5)};
    for (const auto& ratios : itemRatios_) ratio.perItem.push_back(percentile(ratios, 0.5));
    return ratio;
  }

 private:
  Batch slow_, fast_;
  int calls_;
  std::vector<std::vector<double>> itemRatios_;
  std::vector<double> roundRatios_, slowTimes_, fastTimes_;
};

// The state can also last longer than one pair's rounds take, and then tip
// one ratio alone. So the pairs take their rounds in turns, each pair's
// rounds spread over the whole measurement.
inline std::vector<Ratio> MeasureRatios(std::vector<RatioMeter> meters, int rounds) {
  for (const RatioMeter& meter : meters) meter.warmUp();
  for (int round = 0; round < rounds; ++round) {
    for (RatioMeter& meter : meters) meter.runRound();
  }
  std::vector<Ratio> ratios;
  for (const RatioMeter& meter : meters) ratios.push_back(meter.result());
  return ratios;
}

}  // namespace bench
