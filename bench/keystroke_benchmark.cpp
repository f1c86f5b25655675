// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Keystrokes into the inch field, press and release, each converting into
// the three other fields; beside it the core's part of one such update
// (four parses, three formats), and the share it takes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <cstdio>
#include <map>
#include <string>

#include "startup.h"
#include "tavimo/length_conversion.h"
#include "tavimo/number_text.h"
#include "unit1.h"

namespace {

void sendKey(QWidget* field, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &release);
}

// Two keystrokes an iteration: a digit, then Backspace, on "25.4".
void keystrokes(benchmark::State& state, bool paint) {
  NumberField* field = Form1->Edit1;
  field->setFocus();
  field->setText("25.4");
  for (auto _ : state) {
    sendKey(field, Qt::Key_7, "7");
    if (paint) QCoreApplication::processEvents();
    sendKey(field, Qt::Key_Backspace, "\b");
    if (paint) QCoreApplication::processEvents();
  }
  if (Form1->Edit2->text() != "645.1600000") state.SkipWithError("the fields were not updated");
  state.SetItemsProcessed(state.iterations() * 2);
}

// The core's work in one keystroke: the four fields parsed, three texts made.
void coreUpdate(benchmark::State& state) {
  const std::string fields[4] = {"25.47", "645.1600000", "645160", "25400.000"};
  const tavimo::Extended mmPerInch = tavimo::Extended::fromBits(tavimo::MmPerInch);
  for (auto _ : state) {
    tavimo::Extended values[4];
    for (int i = 0; i < 4; ++i) values[i] = tavimo::ParseNumber(fields[i]).value;
    tavimo::ConvertLength(tavimo::LengthUnit::Inch, values[0], mmPerInch,
                          [](tavimo::LengthUnit, std::string_view text) { benchmark::DoNotOptimize(text.data()); });
  }
  state.SetItemsProcessed(state.iterations());
}

class ShareReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const double perItem = run.GetAdjustedRealTime() / (run.run_name.str() == "CoreUpdate" ? 1 : 2);
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (median || (run.run_type == Run::RT_Iteration && run.repetitions <= 1)) times_[run.run_name.str()] = perItem;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void printShare() const {
    const double key = times_.at("Keystroke"), painted = times_.at("KeystrokeWithPaint"), core = times_.at("CoreUpdate");
    std::printf("\nper keystroke: %.1f us without painting, %.1f us with the repaint (target: under 300 us)\n",
                key / 1000, painted / 1000);
    std::printf("core update: %.2f us = %.1f%% of a keystroke without painting, %.1f%% with it\n", core / 1000,
                100 * core / key, 100 * core / painted);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  tavimo::ApplyFloatingPointSetting();
  QApplication application(argc, argv);
  Startup startup;
  Form1->activateWindow();
  QCoreApplication::processEvents();
  benchmark::RegisterBenchmark("Keystroke", keystrokes, false);
  benchmark::RegisterBenchmark("KeystrokeWithPaint", keystrokes, true);
  benchmark::RegisterBenchmark("CoreUpdate", coreUpdate);
  benchmark::Initialize(&argc, argv);
  ShareReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.printShare();
  benchmark::Shutdown();
  return 0;
}
