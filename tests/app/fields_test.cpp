// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QInputMethodEvent>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

#include "gui_test_support.h"

namespace {

using Fields = ProgramTest;

void focus(NumberField* field) {
  field->setFocus(Qt::OtherFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), field);
}

TEST_F(Fields, TypingOneInTheMilFieldConvertsToTheOthers) {
  Type("1");
  EXPECT_EQ(FieldTexts(), (QStringList{"0.0010000", "0.0254000", "25", "1"}));
}

TEST_F(Fields, KeyPressFiltersDropWhatIsNoNumber) {
  focus(Form1->Edit1);
  Type("1,5");
  EXPECT_EQ(Form1->Edit1->text(), "1.5") << "\",\" becomes \".\"";
  Type("a E+x");
  EXPECT_EQ(Form1->Edit1->text(), "1.5");
  Type("-.-");
  EXPECT_EQ(Form1->Edit1->text(), "1.5-.-") << "the filter does not look at the text";
  focus(Form1->Edit3);
  Form1->Edit3->clear();
  Type("1,.2-3");
  EXPECT_EQ(Form1->Edit3->text(), "12-3") << "the micrometre field takes no point";
  focus(Form1->Edit4);
  Form1->Edit4->clear();
  for (QChar c : QString::fromUtf8("ä€µ\x01\x7F")) PressAndRelease(c);
  EXPECT_EQ(Form1->Edit4->text(), "");
}

// A long session of edits in one field keeps a bounded history of them (the
// line edit's undo, which no key reaches: Ctrl+Z does nothing), and the
// user's caret and selection stay where the edits left them.
TEST_F(Fields, ALongSessionInOneFieldKeepsABoundedHistory) {
  focus(Form1->Edit1);
  Type("1234");
  Form1->Edit1->setCursorPosition(2);
  for (int i = 0; i < 1000; ++i) {
    Type("5");
    PressAndRelease(Qt::Key_Backspace);
    QCoreApplication::processEvents();
    ASSERT_EQ(Form1->Edit1->cursorPosition(), 2) << "after " << i + 1 << " pairs";
  }
  Form1->Edit1->setSelection(1, 2);
  for (int i = 0; i < 100; ++i) {
    Type("6");
    PressAndRelease(Qt::Key_Left, Qt::ShiftModifier);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(Form1->Edit1->selectedText(), "6") << "the selection the user made stays";
  EXPECT_EQ(Form1->Edit1->text(), "164");
  PressAndRelease(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "164") << "Ctrl+Z does nothing";

  int steps = 0;
  while (Form1->Edit1->isUndoAvailable() && steps < 10000) {
    Form1->Edit1->undo();
    ++steps;
  }
  EXPECT_LE(steps, 2 * 64) << "edits kept of 2100";
}

TEST_F(Fields, ADroppedLetterStillConvertsFromItsField) {
  Type("a");
  EXPECT_EQ(FieldTexts(), (QStringList{"0.0000000", "0.0000000", "0", ""}));
}

TEST_F(Fields, TheLimitBindsTheUserNotTheProgram) {
  focus(Form1->Edit1);
  Type("9999999999999999");
  EXPECT_EQ(Form1->Edit1->text(), "999999999999999");
  EXPECT_EQ(Form1->Edit2->text(), "25399999999999974.6000000") << "shown whole";
  EXPECT_EQ(Form1->Edit4->text(), "999999999999999000.000");
  EXPECT_EQ(Form1->Edit3->text(), "25399999999999974600");
  // Typing over a selection replaces it within the limit.
  Form1->Edit1->setSelection(0, 3);
  Type("7");
  EXPECT_EQ(Form1->Edit1->text(), "7999999999999");
  EXPECT_FALSE(Form1->Edit1->acceptDrops());
}

TEST_F(Fields, CommittedInputMethodTextIsFilteredAndLimited) {
  focus(Form1->Edit1);
  QInputMethodEvent commit;
  commit.setCommitString("1,2a34567890123456789");
  QApplication::sendEvent(Form1->Edit1, &commit);
  EXPECT_EQ(Form1->Edit1->text(), "1.2345678901234");
}

TEST_F(Fields, TabOrderWrapsAndSelectsTheWholeText) {
  Type("1");
  const char* order[] = {"Edit3", "Edit1", "Edit2", "Edit4", "Edit3"};
  for (const char* name : order) {
    PressAndRelease(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), name);
    auto* field = static_cast<NumberField*>(QApplication::focusWidget());
    EXPECT_EQ(field->selectedText(), field->text()) << name;
  }
  const char* backwards[] = {"Edit4", "Edit2", "Edit1", "Edit3"};
  for (const char* name : backwards) {
    PressAndRelease(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget()->objectName(), name);
  }
}

TEST_F(Fields, AClickDoesNotSelectTheWholeText) {
  Type("12345");
  QTest::mouseClick(Form1->Edit1, Qt::LeftButton);
  ASSERT_EQ(QApplication::focusWidget(), Form1->Edit1);
  EXPECT_FALSE(Form1->Edit1->hasSelectedText());
}

struct TypedRow {
  const char* field;
  const char* text;
  QStringList expected;  // inch, mm, µm, mil
};

TEST_F(Fields, TypedTextsConvertAsTheCoreSays) {
  const TypedRow rows[] = {
      {"Edit1", "1", {"1", "25.4000000", "25400", "1000.000"}},
      {"Edit2", "1", {"0.0393701", "1", "1000", "39.370"}},
      {"Edit3", "1", {"0.0000394", "0.0010000", "1", "0.039"}},
      {"Edit4", "1", {"0.0010000", "0.0254000", "25", "1"}},
      {"Edit2", "25.4", {"1.0000000", "25.4", "25400", "1000.000"}},
      {"Edit4", "0.001", {"0.0000010", "0.0000254", "0", "0.001"}},
      {"Edit1", "-1", {"-1", "-25.4000000", "-25400", "-1000.000"}},
      {"Edit1", "-0", {"-0", "-0.0000000", "-0", "-0.000"}},
      {"Edit1", "-", {"-", "0.0000000", "0", "0.000"}},
      {"Edit1", "1.5-", {"1.5-", "38.1000000", "38100", "1500.000"}},
      {"Edit3", "999999999999999", {"39370078740.1574409", "999999999999.9990000", "999999999999999",
                                    "39370078740157.441"}},
  };
  for (const TypedRow& row : rows) {
    for (NumberField* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}) field->clear();
    auto* field = Form1->findChild<NumberField*>(row.field);
    focus(field);
    Type(row.text);
    EXPECT_EQ(FieldTexts(), row.expected) << row.field << " \"" << row.text << '"';
  }
}

TEST_F(Fields, KeysThatChangeNothingNeverConvertAgain) {
  focus(Form1->Edit3);
  Type("1");
  ASSERT_EQ(Form1->Edit2->text(), "0.0010000");
  PressAndRelease(Qt::Key_Tab);  // into the inch field, which holds the rounded 0.0000394
  EXPECT_EQ(Form1->Edit2->text(), "0.0010000") << "not 0.0010008";
  EXPECT_EQ(Form1->Edit3->text(), "1");

  focus(Form1->Edit1);
  Form1->Edit1->clear();
  Type("1.23456789");
  PressAndRelease(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Form1->Edit2);
  for (Qt::Key key : {Qt::Key_Left, Qt::Key_Home, Qt::Key_End, Qt::Key_Shift, Qt::Key_Control}) PressAndRelease(key);
  PressAndRelease(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(Form1->Edit1->text(), "1.23456789");
  EXPECT_EQ(Form1->Edit2->text(), "31.3580244");
  // A key that changes the text converts again.
  PressAndRelease(Qt::Key_End);
  PressAndRelease(Qt::Key_Backspace);
  EXPECT_EQ(Form1->Edit2->text(), "31.3580221");
}

TEST_F(Fields, CaretHomeEndDeleteAndBackspaceEdit) {
  focus(Form1->Edit1);
  Type("12345");
  PressAndRelease(Qt::Key_Home);
  PressAndRelease(Qt::Key_Delete);
  EXPECT_EQ(Form1->Edit1->text(), "2345");
  PressAndRelease(Qt::Key_Right);
  PressAndRelease(Qt::Key_Backspace);
  EXPECT_EQ(Form1->Edit1->text(), "345");
  PressAndRelease(Qt::Key_End);
  PressAndRelease(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(Form1->Edit1->selectedText(), "5");
  Type("0");
  EXPECT_EQ(Form1->Edit1->text(), "340");
  EXPECT_EQ(Form1->Edit2->text(), "8636.0000000");
}

TEST_F(Fields, QtsOwnEditingShortcutsDoNothing) {
  focus(Form1->Edit1);
  Type("12345");
  Form1->Edit1->setCursorPosition(3);
  const struct {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
  } keys[] = {
      {Qt::Key_A, Qt::ControlModifier},         {Qt::Key_Z, Qt::ControlModifier},
      {Qt::Key_Y, Qt::ControlModifier},         {Qt::Key_K, Qt::ControlModifier},
      {Qt::Key_U, Qt::ControlModifier},         {Qt::Key_D, Qt::ControlModifier},
      {Qt::Key_E, Qt::ControlModifier},         {Qt::Key_H, Qt::ControlModifier},
      {Qt::Key_Backspace, Qt::ControlModifier}, {Qt::Key_Delete, Qt::ControlModifier},
      {Qt::Key_Backspace, Qt::AltModifier},     {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier},
      {Qt::Key_Insert, Qt::ShiftModifier},      {Qt::Key_Delete, Qt::ShiftModifier},
  };
  for (const auto& k : keys) {
    PressAndRelease(k.key, k.modifiers);
    EXPECT_EQ(Form1->Edit1->text(), "12345") << QKeySequence(k.key | k.modifiers).toString().toStdString();
    EXPECT_EQ(Form1->Edit1->cursorPosition(), 3) << QKeySequence(k.key | k.modifiers).toString().toStdString();
    EXPECT_FALSE(Form1->Edit1->hasSelectedText()) << QKeySequence(k.key | k.modifiers).toString().toStdString();
  }
}

// A fast typist lets go of a digit after Tab has moved on: the release lands
// in the field just entered, and still converts the digit.
TEST_F(Fields, ReleasesConvertFromTheFieldLastChanged) {
  Type("1");
  Press('5');
  Press(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Form1->Edit3);
  Release('5');
  EXPECT_EQ(FieldTexts(), (QStringList{"0.0150000", "0.3810000", "381", "15"}));
  Release(Qt::Key_Tab);
  EXPECT_EQ(FieldTexts(), (QStringList{"0.0150000", "0.3810000", "381", "15"})) << "nothing changed since";

  // Typing on in the new field before the release: that field is the source.
  focus(Form1->Edit4);
  Press('2');
  Press(Qt::Key_Tab);
  Press('7');
  Release('2');
  EXPECT_EQ(FieldTexts(), (QStringList{"0.0002756", "0.0070000", "7", "0.276"}));
  Release(Qt::Key_Tab);
  Release('7');
  EXPECT_EQ(Form1->Edit4->text(), "0.276");

  // Even when the new field's text comes back to what the update wrote
  // there, the other field's change is overwritten from it, not kept.
  focus(Form1->Edit4);
  Form1->Edit4->clear();
  Type("1");
  ASSERT_EQ(Form1->Edit3->text(), "25");
  Press('5');
  Press(Qt::Key_Tab);
  Type("25");
  Release('5');
  Release(Qt::Key_Tab);
  EXPECT_EQ(FieldTexts(), (QStringList{"0.0009843", "0.0250000", "25", "0.984"}));
}

// A late release converts into the field the focus has just entered; that
// field keeps what the user made of it, so that the next keys land as typed:
// all selected after Tab stays all selected, a clicked caret stays where it
// was. Each row starts in a fresh window with the focus in the mil field.
struct Rollover {
  const char* name;
  std::function<void()> keys;
  const char* typedAfter;
  QStringList expected;  // inch, mm, µm, mil
};

void PrintTo(const Rollover& row, std::ostream* out) { *out << row.name; }

void clickAt(NumberField* field, int x) {
  QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, field->height() / 2));
  ASSERT_EQ(QApplication::focusWidget(), field);
}

class Rollovers : public ProgramTest, public testing::WithParamInterface<Rollover> {};

TEST_P(Rollovers, TheFieldEnteredKeepsTheUsersSelectionAndCaret) {
  GetParam().keys();
  if (HasFatalFailure()) return;
  Type(GetParam().typedAfter);
  EXPECT_EQ(FieldTexts(), GetParam().expected);
}

const Rollover kRollovers[] = {
    {"Tab",
     [] {
       Type("1");
       Press('5');
       Press(Qt::Key_Tab);
       Release('5');
       Release(Qt::Key_Tab);
     },
     "2",
     {"0.0000787", "0.0020000", "2", "0.079"}},
    {"TabIntoAnEmptyField",
     [] {
       Press('1');
       Press(Qt::Key_Tab);
       Release('1');
       Release(Qt::Key_Tab);
     },
     "2",
     {"0.0000787", "0.0020000", "2", "0.079"}},
    {"ShiftTab",
     [] {
       PressAndRelease(Qt::Key_Tab);
       Type("4");
       Press('2');
       Press(Qt::Key_Shift);
       Press(Qt::Key_Backtab, Qt::ShiftModifier);
       Release('2', Qt::ShiftModifier);
       Release(Qt::Key_Backtab, Qt::ShiftModifier);
       Release(Qt::Key_Shift, Qt::ShiftModifier);
     },
     "7",
     {"0.0070000", "0.1778000", "178", "7"}},
    {"BackspaceThenTab",
     [] {
       Type("1");
       Press(Qt::Key_Backspace);
       Press(Qt::Key_Tab);
       Release(Qt::Key_Backspace);
       Release(Qt::Key_Tab);
     },
     "5",
     {"0.0001969", "0.0050000", "5", "0.197"}},
    {"TabIntoAFullField",  // the old text had room for no key
     [] {
       PressAndRelease(Qt::Key_Tab);
       PressAndRelease(Qt::Key_Tab);
       Type("10000");
       Press('0');
       Press(Qt::Key_Tab);
       Release('0');
       Release(Qt::Key_Tab);
       ASSERT_EQ(Form1->Edit2->text(), "2540000.0000000");
     },
     "5.5",
     {"0.2165354", "5.5", "5500", "216.535"}},
    {"ClickBehindTheText",
     [] {
       Type("1");
       Press('3');
       clickAt(Form1->Edit2, 180);
       Release('3');
     },
     "9",
     {"0.0130000", "0.33020009", "330", "13.000"}},
    {"ClickBeforeTheText",
     [] {
       Type("1");
       Press('3');
       clickAt(Form1->Edit2, 1);
       Release('3');
     },
     "9",
     {"3.5563071", "90.3302000", "90330", "3556.307"}},
    {"ClickThenShiftLeft",  // a part selection stays, clamped
     [] {
       Type("1");
       Press('3');
       clickAt(Form1->Edit2, 180);
       PressAndRelease(Qt::Key_Left, Qt::ShiftModifier);
       PressAndRelease(Qt::Key_Left, Qt::ShiftModifier);
       Release('3');
     },
     "5",
     {"0.0130002", "0.330205", "330", "13.000"}},
};

INSTANTIATE_TEST_SUITE_P(Fields, Rollovers, testing::ValuesIn(kRollovers),
                         [](const testing::TestParamInfo<Rollover>& info) { return std::string(info.param.name); });

// A field that the user edits converts at the next release, also when the
// edit gives back the text the last update wrote there: "25" in µm stood for
// the 25.4 µm of 1 mil, the user's "25" is 25 µm.
TEST_F(Fields, AnEditBackToTheWrittenTextConverts) {
  Type("1");
  PressAndRelease(Qt::Key_Tab);
  ASSERT_EQ(Form1->Edit3->selectedText(), "25");
  Press('2');
  Press('5');
  Release('2');
  Release('5');
  EXPECT_EQ(FieldTexts(), (QStringList{"0.0009843", "0.0250000", "25", "0.984"})) << "typed";

  focus(Form1->Edit4);
  Form1->Edit4->selectAll();
  Type("1");
  PressAndRelease(Qt::Key_Tab);
  QGuiApplication::clipboard()->setText("25");
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit4->text(), "0.984") << "pasted by Ctrl+V";

  // Chosen from the context menu, with no key release to follow.
  focus(Form1->Edit4);
  Form1->Edit4->selectAll();
  Type("1");
  PressAndRelease(Qt::Key_Tab);
  Form1->Einfgen3->trigger();
  EXPECT_EQ(Form1->Edit4->text(), "0.984") << "pasted from the menu";

  // Keys that change nothing still convert nothing back.
  focus(Form1->Edit4);
  Form1->Edit4->selectAll();
  Type("1");
  for (int i = 0; i < 4; ++i) PressAndRelease(Qt::Key_Tab);
  EXPECT_EQ(FieldTexts(), (QStringList{"0.0010000", "0.0254000", "25", "1"}));
}

// The field shows the start of its text: caret at 0, nothing selected, and
// the caret, so the first character, at the left edge of the text area.
void expectShownFromTheStart(NumberField* field) {
  SCOPED_TRACE(field->objectName().toStdString() + " \"" + field->text().toStdString() + '"');
  field->grab();  // scrolls the text as painting does
  EXPECT_EQ(field->cursorPosition(), 0);
  EXPECT_FALSE(field->hasSelectedText());
  EXPECT_LT(field->inputMethodQuery(Qt::ImCursorRectangle).toRect().left(), 8);
}

TEST_F(Fields, WrittenTextsAreShownFromTheirFirstCharacter) {
  focus(Form1->Edit1);
  Type("999999999999999");
  ASSERT_EQ(Form1->Edit2->text(), "25399999999999974.6000000");
  ASSERT_GT(Form1->Edit2->fontMetrics().horizontalAdvance(Form1->Edit2->text()), Form1->Edit2->width());
  for (NumberField* field : {Form1->Edit2, Form1->Edit3, Form1->Edit4}) expectShownFromTheStart(field);
  EXPECT_EQ(Form1->Edit1->cursorPosition(), 15) << "the source as typed";
  SaveScreenshot(Form1, "long_values");

  // A negative value too wide for the inch field shows its sign.
  QGuiApplication::clipboard()->setText("-1e36");
  focus(Form1->Edit2);
  Form1->Edit2->selectAll();
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_TRUE(Form1->Edit1->text().startsWith("-39370078740157")) << Form1->Edit1->text().toStdString();
  expectShownFromTheStart(Form1->Edit1);
  EXPECT_EQ(Form1->Edit2->text(), "-1e36");

  // Written by a release that landed in the field just entered, the others
  // show their first character; the field entered keeps the selection that
  // Tab made.
  focus(Form1->Edit4);
  Form1->Edit4->clear();
  Press('2');
  Press(Qt::Key_Tab);
  ASSERT_TRUE(Form1->Edit3->hasSelectedText());
  Release('2');
  EXPECT_EQ(Form1->Edit3->text(), "51");
  EXPECT_EQ(Form1->Edit3->selectedText(), "51");
  for (NumberField* field : {Form1->Edit1, Form1->Edit2}) expectShownFromTheStart(field);
  Release(Qt::Key_Tab);
}

TEST_F(Fields, CtrlWithACharacterTypesNothingButItsReleaseConverts) {
  focus(Form1->Edit1);
  Type("1");
  const char characters[] = "-.,0123456789";
  for (const char* c = characters; *c; ++c) {
    Press('2');  // a change that waits for a release
    PressAndRelease(*c, Qt::ControlModifier);
    EXPECT_EQ(Form1->Edit1->text(), "12") << "Ctrl+" << *c;
    EXPECT_EQ(Form1->Edit2->text(), "304.8000000") << "Ctrl+" << *c;
    Release('2');
    PressAndRelease(Qt::Key_Backspace);
  }
  // AltGr as Ctrl+Alt: its characters are no digits, and they are dropped.
  for (QChar c : QString::fromUtf8("@{[]}\\~|5")) {
    QTest::sendKeyEvent(QTest::Click, Form1->Edit1, Qt::Key_unknown, QString(c),
                        Qt::ControlModifier | Qt::AltModifier);
  }
  EXPECT_EQ(Form1->Edit1->text(), "1");
}

// Synthetic X auto-repeat: pairs of a release and a press, marked as repeats.
TEST_F(Fields, AHeldKeyConvertsOnceAtItsRealRelease) {
  QSignalSpy converted(Form1->Edit2, &QLineEdit::textChanged);
  QTest::sendKeyEvent(QTest::Press, Form1->Edit4, Qt::Key_5, '5', Qt::NoModifier);
  for (int i = 0; i < 6; ++i) {
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_5, Qt::NoModifier, "5", true);
    QApplication::sendEvent(Form1->Edit4, &release);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, "5", true);
    QApplication::sendEvent(Form1->Edit4, &press);
  }
  EXPECT_EQ(Form1->Edit4->text(), "5555555");
  EXPECT_EQ(converted.count(), 0);
  QTest::sendKeyEvent(QTest::Release, Form1->Edit4, Qt::Key_5, '5', Qt::NoModifier);
  EXPECT_EQ(converted.count(), 1);
  EXPECT_EQ(Form1->Edit2->text(), "141111.0970000");
}

// The X key code of the last press a widget received, and the time of the
// last repeat's release.
struct KeysSeen : QObject {
  quint32 keycode = 0;
  ulong repeatReleaseTime = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) keycode = key->nativeScanCode();
    if (event->type() == QEvent::KeyRelease && key->isAutoRepeat()) repeatReleaseTime = key->timestamp();
    return false;
  }
};

// The same on the X server, held with xdotool: once per hold. Qt marks a
// repeat's release only when the repeat's press has already been read from
// the server; when it has not, as happens now and then, the release arrives
// unmarked, the key still held. That case is made here on purpose: a
// repeat's release, as the server sent it, again without the mark.
TEST_F(Fields, AKeyHeldOnTheXServerConvertsOnceAtItsRelease) {
  if (QGuiApplication::platformName() != "xcb" || QStandardPaths::findExecutable("xdotool").isEmpty()) {
    GTEST_SKIP() << "needs X11 and xdotool";
  }
  auto xdotool = [](const char* action, const char* key) {
    QProcess process;
    process.start("xdotool", {action, key});
    return QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000) &&
           process.exitCode() == 0;
  };
  KeysSeen seen;
  Form1->Edit4->installEventFilter(&seen);
  QSignalSpy converted(Form1->Edit2, &QLineEdit::textChanged);
  for (const char* digit : {"5", "6", "7"}) {
    Form1->Edit4->clear();
    converted.clear();
    seen.repeatReleaseTime = 0;
    ASSERT_TRUE(xdotool("keydown", digit));
    QTest::qWait(900);  // past the repeat delay
    ASSERT_NE(seen.keycode, 0u);
    ASSERT_NE(seen.repeatReleaseTime, 0u) << "the key repeated";
    const auto key = static_cast<Qt::Key>(Qt::Key_0 + (digit[0] - '0'));
    QKeyEvent unmarked(QEvent::KeyRelease, key, Qt::NoModifier, seen.keycode, 0, 0, digit);
    unmarked.setTimestamp(seen.repeatReleaseTime);
    QApplication::sendEvent(Form1->Edit4, &unmarked);
    QTest::qWait(200);
    EXPECT_EQ(converted.count(), 0) << "converted while held: " << digit;
    ASSERT_TRUE(xdotool("keyup", digit));
    ASSERT_TRUE(QTest::qWaitFor([&] { return converted.count() > 0; }, 3000)) << digit;
    QTest::qWait(100);
    EXPECT_GE(Form1->Edit4->text().size(), 4) << "the key repeated: " << digit;
    EXPECT_EQ(converted.count(), 1) << digit;
  }
}

TEST_F(Fields, AnOverflowingSourceShowsTheErrorBoxAndWritesNothing) {
  focus(Form1->Edit1);
  Type("2");
  const QStringList before = FieldTexts();
  Form1->Edit1->setText("1e4933");
  const ErrorBoxSeen seen = AnswerErrorBox([] { PressAndRelease(Qt::Key_End); });
  EXPECT_EQ(seen.text, "Gleitkommaüberlauf.");
  EXPECT_EQ(FieldTexts(), (QStringList{"1e4933", before[1], before[2], before[3]}));
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  EXPECT_EQ(QApplication::focusWidget(), Form1->Edit1) << "the field keeps the keyboard";
}

TEST_F(Fields, AnOverflowWhileConvertingKeepsTheEarlierSteps) {
  focus(Form1->Edit3);
  Type("5");
  focus(Form1->Edit2);
  Form1->Edit2->setText("1e4930");
  const ErrorBoxSeen seen = AnswerErrorBox([] { PressAndRelease(Qt::Key_End); });
  EXPECT_EQ(seen.text, "Gleitkommaüberlauf.");
  EXPECT_EQ(FieldTexts(), (QStringList{" 3.9E+4928", "1e4930", "5", " 3.9E+4931"}));
}

TEST_F(Fields, AnOverflowInAnotherFieldDoesNotBlockTheUpdate) {
  Form1->Edit2->setText("1e4933");
  focus(Form1->Edit1);
  const ErrorBoxSeen seen = AnswerErrorBox([] { Type("1"); });
  EXPECT_TRUE(seen.text.isEmpty()) << seen.text.toStdString();
  EXPECT_EQ(FieldTexts(), (QStringList{"1", "25.4000000", "25400", "1000.000"}));
}

// A keystroke parses the source and the targets whose texts someone else
// put there; the texts the program wrote are not read again (their values
// take no part in the conversion). Sentinels show which values were read.
TEST_F(Fields, AnUpdateReadsTheSourceAndTextsTheProgramDidNotWrite) {
  focus(Form1->Edit1);
  Type("1");
  ASSERT_EQ(FieldTexts(), (QStringList{"1", "25.4000000", "25400", "1000.000"}));
  const tavimo::Extended sentinel = tavimo::Extended::fromInteger(777);
  const auto setSentinels = [&] {
    Unit1::InchValue = Unit1::MmValue = Unit1::MicronValue = Unit1::MilValue = sentinel;
  };
  setSentinels();
  Type("2");
  EXPECT_EQ(FieldTexts(), (QStringList{"12", "304.8000000", "304800", "12000.000"}));
  EXPECT_EQ(Unit1::InchValue, tavimo::Extended::fromInteger(12));
  for (const tavimo::Extended* written : {&Unit1::MmValue, &Unit1::MicronValue, &Unit1::MilValue}) {
    EXPECT_EQ(*written, sentinel) << "a text the program wrote was parsed again";
  }
  Form1->Edit4->setText("3");  // as a paste from the context menu leaves it
  setSentinels();
  Type("5");
  EXPECT_EQ(Unit1::InchValue, tavimo::Extended::fromInteger(125));
  EXPECT_EQ(Unit1::MilValue, tavimo::Extended::fromInteger(3)) << "the user's text in a target is read";
  EXPECT_EQ(Unit1::MmValue, sentinel);
  EXPECT_EQ(Unit1::MicronValue, sentinel);
  EXPECT_EQ(FieldTexts(), (QStringList{"125", "3175.0000000", "3175000", "125000.000"}));
}

TEST_F(Fields, InfinityAndTheExponentFormArePassedOn) {
  focus(Form1->Edit1);
  Form1->Edit1->setText("-1e5120");
  PressAndRelease(Qt::Key_End);
  EXPECT_EQ(FieldTexts(), (QStringList{"-1e5120", "-Inf", "-Inf", "-Inf"}));
  Form1->Edit1->setText("1e40");
  PressAndRelease(Qt::Key_End);
  EXPECT_EQ(FieldTexts(), (QStringList{"1e40", " 2.5E+0041", " 2.5E+0044", " 1.0E+0043"}));
}

}  // namespace
