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

// Time of `slow` over time of `fast`. Each round times one batch of each on
// every item, the order swapped from round to round; a round's ratio is the
// median of its items' ratios. The first round only warms up.
inline Ratio MeasureRatio(Batch slow, Batch fast, int items, int calls, int rounds) {
  std::vector<double> roundRatios, slowTimes, fastTimes;
  std::vector<std::vector<double>> itemRatios(static_cast<std::size_t>(items));
  for (int round = -1; round < rounds; ++round) {
    std::vector<double> ratios;
    for (int item = 0; item < items; ++item) {
      double slowSeconds, fastSeconds;
      if (round % 2 == 0) {
        slowSeconds = secondsOf(slow, item, calls);
        fastSeconds = secondsOf(fast, item, calls);
      } else {
        fastSeconds = secondsOf(fast, item, calls);
        slowSeconds = secondsOf(slow, item, calls);
      }
      ratios.push_back(slowSeconds / fastSeconds);
      slowTimes.push_back(slowSeconds * 1e9 / calls);
      fastTimes.push_back(fastSeconds * 1e9 / calls);
    }
    if (round < 0) continue;
    for (std::size_t item = 0; item < ratios.size(); ++item) itemRatios[item].push_back(ratios[item]);
    roundRatios.push_back(percentile(ratios, 0.5));
  }
  Ratio result{percentile(roundRatios, 0.5), percentile(roundRatios, 0.1), percentile(roundRatios, 0.9), {},
               percentile(slowTimes, 0.5), percentile(fastTimes, 0.5)};
  for (const auto& ratios : itemRatios) result.perItem.push_back(percentile(ratios, 0.5));
  return result;
}

}  // namespace bench
