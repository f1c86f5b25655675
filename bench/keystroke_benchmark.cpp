// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Keystrokes into the inch field, press and release, each converting into
// the three other fields, beside the same keystrokes into a window of plain
// line edits that copies the text into the three others (echo_window.h).
// Both windows are shown in this one process, with the same Qt, style and
// fonts; the table at the end gives the time ratio, measured in turns
// (interleaved_ratio.h), with its verdict. An absolute time on a shared
// machine says little; the ratio says what the program adds to what any Qt
// program pays.
//
//   tavimo_keystroke_benchmark [--ratio_rounds=N] [Google Benchmark flags]
//
// --benchmark_filter=^$ skips the separate timings and prints only the table.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "echo_window.h"
#include "interleaved_ratio.h"
#include "startup.h"
#include "tavimo/length_conversion.h"
#include "tavimo/number_text.h"
#include "unit1.h"

namespace {

EchoWindow* echo = nullptr;

void sendKey(QWidget* field, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(field, &release);
}

// Keystrokes in pairs on "25.4": a digit, then Backspace; with paint, each
// keystroke's repaint is drawn and sent to the X server before the next.
void type(QWidget* field, int keystrokes, bool paint) {
  for (int i = 0; i < keystrokes; ++i) {
    if (i % 2 == 0) {
      sendKey(field, Qt::Key_7, QStringLiteral("7"));
    } else {
      sendKey(field, Qt::Key_Backspace, QStringLiteral("\b"));
    }
    if (paint) QCoreApplication::processEvents();
  }
}

// Each window's focus is in its field; neither window is active, so that
// neither field draws a caret or runs its blink timer while the other does
// not (the synthetic events go to the fields directly).
void prepare(QLineEdit* field) {
  field->setFocus();
  field->setText(QStringLiteral("25.4"));
  QCoreApplication::processEvents();
}

void programKeys(int, int keystrokes) { type(Form1->Edit1, keystrokes, true); }
void echoKeys(int, int keystrokes) { type(echo->fields[0], keystrokes, true); }
void programKeysUnpainted(int, int keystrokes) { type(Form1->Edit1, keystrokes, false); }
void echoKeysUnpainted(int, int keystrokes) { type(echo->fields[0], keystrokes, false); }

void keystrokes(benchmark::State& state, QLineEdit* field, bool paint) {
  prepare(field);
  for (auto _ : state) type(field, 2, paint);
  state.SetItemsProcessed(state.iterations() * 2);
}

// The core's work in one keystroke: the source parsed, three texts made.
void coreUpdate(benchmark::State& state) {
  const std::string source = "25.47";
  const tavimo::Extended mmPerInch = tavimo::Extended::fromBits(tavimo::MmPerInch);
  for (auto _ : state) {
    const tavimo::Extended inch = tavimo::ParseNumber(source).value;
    tavimo::ConvertLength(tavimo::LengthUnit::Inch, inch, mmPerInch,
                          [](tavimo::LengthUnit, std::string_view text) { benchmark::DoNotOptimize(text.data()); });
  }
  state.SetItemsProcessed(state.iterations());
}

// Counts, for one keystroke with its repaint, how often each field of the
// window was painted and how often the window sent its backing store to the
// screen. One keystroke should paint each field once, in one flush: a field
// painted twice, or two flushes, would show an intermediate frame.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int flushes = 0, mostPaintsOfAField = 0, fieldsPainted = 0;
  int paintedAtOnce = 0;  // before the update request: painted and sent to the screen on its own

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::UpdateRequest && watched == window_) ++flushes;
    if (event->type() == QEvent::Paint && qobject_cast<QLineEdit*>(watched) &&
        static_cast<QWidget*>(watched)->window() == window_) {
      if (flushes == 0) ++paintedAtOnce;
      const int paints = ++paints_[watched];
      if (paints == 1) ++fieldsPainted;
      mostPaintsOfAField = std::max(mostPaintsOfAField, paints);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* window_;
  std::map<QObject*, int> paints_;
};

// A few keystrokes, each counted alone: true when every one painted the four
// fields (the one typed into and the three written) once each, in one flush.
bool onePaintPerKeystroke(QLineEdit* field, const char* name) {
  bool all = true;
  for (int i = 0; i < 6; ++i) {  // a digit, then Backspace, three times
    PaintCounter counter(field->window());
    if (i % 2 == 0) {
      sendKey(field, Qt::Key_7, QStringLiteral("7"));
    } else {
      sendKey(field, Qt::Key_Backspace, QStringLiteral("\b"));
    }
    QCoreApplication::processEvents();
    if (counter.flushes != 1 || counter.mostPaintsOfAField != 1 || counter.fieldsPainted != 4 ||
        counter.paintedAtOnce != 0) {
      std::printf("%s: a keystroke painted %d fields, one of them %d times, in %d flushes, %d at once\n", name,
                  counter.fieldsPainted, counter.mostPaintsOfAField, counter.flushes, counter.paintedAtOnce);
      all = false;
    }
  }
  return all;
}

bool printTable(int rounds) {
  prepare(echo->fields[0]);
  prepare(Form1->Edit1);
  struct Row {
    const char* name;
    bench::Batch program, echo;
  } rows[] = {{"keystroke with its repaint, tavimo vs echo", programKeys, echoKeys},
              {"keystroke without painting, tavimo vs echo", programKeysUnpainted, echoKeysUnpainted}};
  constexpr int kKeystrokes = 20;  // a batch: ten pairs, a few milliseconds
  std::vector<bench::RatioMeter> meters;
  for (const Row& row : rows) meters.emplace_back(row.program, row.echo, 1, kKeystrokes);
  const std::vector<bench::Ratio> ratios = bench::MeasureRatios(meters, rounds);
  std::printf("\nRatio: time of a keystroke into the program over one into the echo window, both in turns;\n"
              "the median over %d rounds of %d keystrokes each, with the 10th and 90th percentile.\n\n",
              rounds, kKeystrokes);
  std::printf("%-46s %7s  %-11s %-9s %s\n", "row", "ratio", "spread", "target", "verdict");
  bool met = true;
  for (std::size_t r = 0; r < std::size(rows); ++r) {
    const bench::Ratio& ratio = ratios[r];
    const bool rowMet = r != 0 || ratio.median <= 1.05;  // the repainted keystroke is the one a user sees
    met = met && rowMet;
    char spread[32];
    std::snprintf(spread, sizeof spread, "%.2f-%.2f", ratio.low, ratio.high);
    std::printf("%-46s %7.3f  %-11s %-9s %s\n", rows[r].name, ratio.median, spread, r == 0 ? "<= 1.05" : "-",
                r != 0 ? "(for scale)" : rowMet ? "met" : "NOT MET");
    std::printf("    %.1f us over %.1f us a keystroke\n", ratio.slowNanoseconds / 1000, ratio.fastNanoseconds / 1000);
  }
  const bool converted = Form1->Edit2->text() == QStringLiteral("645.1600000");
  const bool echoed = echo->fields[1]->text() == QStringLiteral("25.4");
  if (!converted || !echoed) std::printf("the fields were not updated: the measurement is void\n");
  const bool onePaint = onePaintPerKeystroke(Form1->Edit1, "tavimo");
  onePaintPerKeystroke(echo->fields[0], "echo");
  std::printf("one keystroke, each field painted once, in one flush to the screen: %s\n", onePaint ? "yes" : "NO");
  const bool all = met && converted && echoed && onePaint;
  std::printf("\n%s\n", all ? "the target is met" : "the target is not met");
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  tavimo::ApplyFloatingPointSetting();
  QApplication application(argc, argv);
  Startup startup;
  EchoWindow echoWindow;
  echo = &echoWindow;
  echoWindow.move(Form1->geometry().right() + 40, Form1->y());  // beside it, both fully exposed
  echoWindow.show();
  QWidget neutral;  // the active window, so that both measured windows are inactive alike
  neutral.setGeometry(0, 0, 40, 40);
  neutral.show();
  neutral.activateWindow();
  for (int i = 0; i < 50 && !neutral.isActiveWindow(); ++i) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  QCoreApplication::processEvents();
  benchmark::RegisterBenchmark("Keystroke", keystrokes, Form1->Edit1, false);
  benchmark::RegisterBenchmark("KeystrokeWithPaint", keystrokes, Form1->Edit1, true);
  benchmark::RegisterBenchmark("EchoKeystroke", keystrokes, echo->fields[0], false);
  benchmark::RegisterBenchmark("EchoKeystrokeWithPaint", keystrokes, echo->fields[0], true);
  benchmark::RegisterBenchmark("CoreUpdate", coreUpdate);
  benchmark::Initialize(&argc, argv);
  int rounds = 400;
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
  return printTable(rounds > 0 ? rounds : 1) ? 0 : 1;
}
