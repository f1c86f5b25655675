// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// tavimo-convert against the main window: the same text put into a field
// and converted at a key release there, and given to the command; what the
// command prints must be what the window shows, overflow box included.
#include <QProcess>

#include "gui_test_support.h"
#include "tavimo/number_text.h"
#include "windows_1252.h"

namespace {

using tavimo::LengthUnit;

struct Case {
  const char* unitName;  // as the command takes it
  LengthUnit field;
  const char* text;  // UTF-8
};

void PrintTo(const Case& c, std::ostream* out) { *out << '"' << c.text << "\" " << c.unitName; }

struct CommandRun {
  int status = -1;
  QString out;
  QString err;
};

CommandRun RunConvert(const QStringList& arguments, const QByteArray& input = {}) {
  QProcess process;
  process.start(QStringLiteral(TAVIMO_CONVERT), arguments);
  if (!process.waitForStarted()) return {};
  process.write(input);
  process.closeWriteChannel();
  if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit) return {};
  return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
          QString::fromUtf8(process.readAllStandardError())};
}

class ConvertCommand : public ProgramTest, public testing::WithParamInterface<Case> {};

TEST_P(ConvertCommand, PrintsWhatTheWindowShows) {
  const Case& c = GetParam();
  const QString text = QString::fromUtf8(c.text);
  NumberField* field = Form1->FieldOf(c.field);
  field->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), field);
  // As a paste puts it there, then a key released in the field converts.
  const ErrorBoxSeen box = AnswerErrorBox([&] {
    field->setText(text);
    PressAndRelease(Qt::Key_End);
  });
  ASSERT_EQ(field->text(), text);
  const QStringList fields = FieldTexts();  // inch, mm, µm, mil

  const CommandRun run = RunConvert({text, QString::fromUtf8(c.unitName)});
  const CommandRun piped = RunConvert({QStringLiteral("-"), QString::fromUtf8(c.unitName)}, QByteArray(c.text) + '\n');
  for (const CommandRun* r : {&run, &piped}) {
    if (r == &run && text == "-") continue;  // the argument "-" stands for standard input
    SCOPED_TRACE(r == &run ? "the value as an argument" : "the value on standard input");
    if (!box.text.isEmpty()) {
      EXPECT_EQ(r->status, 2);
      EXPECT_EQ(r->out, "") << "nothing of a conversion that failed";
      const QString line = r == &piped ? "line 1: " : "";
      EXPECT_EQ(r->err, "tavimo-convert: " + line + box.text + '\n');
      continue;
    }
    for (int i = 0; i < 4; ++i) {
      if (Form1->FieldOf(static_cast<LengthUnit>(i)) != field) EXPECT_NE(fields[i], "") << "the window converted";
    }
    const QString shown =
        "mil: " + fields[3] + "\nµm: " + fields[2] + "\ninch: " + fields[0] + "\nmm: " + fields[1] + '\n';
    EXPECT_EQ(r->status, 0);
    EXPECT_EQ(r->out, shown);
    const bool isNumber = tavimo::ParseNumber(ToWindows1252(text)).ErrorPosition == 0;
    if (isNumber) {
      EXPECT_EQ(r->err, "");
    } else {
      EXPECT_TRUE(r->err.startsWith("tavimo-convert: ")) << r->err.toStdString();
      EXPECT_TRUE(r->err.contains("warning: \"" + text + "\" is not a number")) << r->err.toStdString();
      EXPECT_EQ(r->err.count(u'\n'), 1) << "one line";
      EXPECT_TRUE(r->err.endsWith('\n'));
    }
  }
}

constexpr LengthUnit kIn = LengthUnit::Inch, kMm = LengthUnit::Millimetre, kUm = LengthUnit::Micrometre,
                     kMil = LengthUnit::Mil;

INSTANTIATE_TEST_SUITE_P(
    Texts, ConvertCommand,
    testing::Values(
        // Plain values into each field.
        Case{"in", kIn, "1"}, Case{"mm", kMm, "1"}, Case{"um", kUm, "1"}, Case{"mil", kMil, "1"},
        Case{"mm", kMm, "25.4"}, Case{"mil", kMil, "0.001"}, Case{"in", kIn, "0.1"}, Case{"in", kIn, "-1"},
        Case{"in", kIn, "-0"}, Case{"um", kUm, "-12.5e-1"}, Case{"in", kIn, "999999999999999"},
        Case{"um", kUm, "999999999999999"}, Case{"mm", kMm, "68617466004760063534"},
        Case{"mm", kMm, "123456789.123456789"},  // longer than a user may type
        Case{"um", kUm, "1.5"},                  // a point the µm field's keys would not take
        Case{"mm", kMm, "1,5"}, Case{"in", kIn, " 12"}, Case{"in", kIn, "+.E-3"},
        // Exponents: the short form, infinities, underflow, overflow.
        Case{"in", kIn, "1e40"}, Case{"in", kIn, "1e5120"}, Case{"in", kIn, "-1e5120"},
        Case{"in", kIn, "1e-4951"}, Case{"um", kUm, "1e4932"}, Case{"mm", kMm, "1e4930"},
        Case{"in", kIn, "1e4933"}, Case{"mil", kMil, "1e4932"},
        // Texts that stop being a number.
        Case{"in", kIn, ""}, Case{"in", kIn, "-"}, Case{"in", kIn, "1.5-"}, Case{"in", kIn, "12 "},
        Case{"mil", kMil, "1.2.3"}, Case{"in", kIn, "1e"}, Case{"mil", kMil, "5µm"}, Case{"in", kIn, "€5"},
        Case{"in", kIn, "1\u22122"}, Case{"mm", kMm, "1\U0001F600"},
        // Unit names in other spellings.
        Case{"INCH", kIn, "2.54"}, Case{"\xC2\xB5m", kUm, "25400"}, Case{"\xCE\xBCm", kUm, "1"},
        Case{"MIL", kMil, "39.37"}, Case{"Mm", kMm, "0.0254"}, Case{"uM", kUm, "-7"}));

}  // namespace
