// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <QInputMethodEvent>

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
