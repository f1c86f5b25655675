// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QSignalSpy>
#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#ifdef TAVIMO_WITH_XCB
#include <xcb/xcb.h>
#endif

#include "edit_commands.h"
#include "gui_test_support.h"
#include "tavimo/length_conversion.h"
#include "tavimo/number_text.h"
#include "windows_1252.h"

namespace {

class EditCommands : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    QGuiApplication::clipboard()->setText("clipboard");
  }
  static QString clipboardText() { return QGuiApplication::clipboard()->text(); }
};

void focus(NumberField* field) {
  field->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), field);
}

QMenu* openMenuByMouse(NumberField* field) {
  QMenu* menu = Form1->PopupMenuOf(field);
  QTest::mouseClick(field, Qt::RightButton, {}, QPoint(20, 10));
  EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
  return menu;
}

void chooseByMouse(QMenu* menu, QAction* item, Qt::MouseButton button = Qt::LeftButton) {
  QTest::mouseClick(menu, button, {}, menu->actionGeometry(item).center());
  EXPECT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
}

TEST(ShortcutText, BuiltFromTheCode) {
  EXPECT_EQ(ShortcutText(16451), "Strg+C");
  EXPECT_EQ(ShortcutText(16472), "Strg+X");
  EXPECT_EQ(ShortcutText(16470), "Strg+V");
  EXPECT_EQ(ShortcutText(46), "Entf");
  EXPECT_EQ(ShortcutText(0x2000 | 0x4000 | 0x8000 | 'A'), "Umsch+Strg+Alt+A");
  EXPECT_EQ(ShortcutCodeOf(Qt::Key_C, Qt::ControlModifier), 16451);
  EXPECT_EQ(ShortcutCodeOf(Qt::Key_Delete, Qt::NoModifier), 46);
  EXPECT_EQ(ShortcutCodeOf(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier), 0x6056);
  EXPECT_EQ(ShortcutCodeOf(Qt::Key_Tab, Qt::NoModifier), 0);
}

TEST_F(EditCommands, ActionListHoldsTheFourCommands) {
  ASSERT_EQ(Form1->ActionList1.commands.size(), 4u);
  const struct {
    const char* name;
    EditCommandKind kind;
    const char* caption;
    const char* hint;
    int imageIndex;
    int code;
  } expected[] = {
      {"EditCopy1", EditCommandKind::Copy, "&Kopieren", "Kopieren", 1, 16451},
      {"EditCut1", EditCommandKind::Cut, "&Ausschneiden", "Ausschneiden", 0, 16472},
      {"EditDelete1", EditCommandKind::Delete, "&Löschen", "", 5, 46},
      {"EditPaste1", EditCommandKind::Paste, "&Einfügen", "Einfügen", 2, 16470},
  };
  // What each command shows: its caption and shortcut text in the items
  // bound to it, its hint as their tip, no picture; the delete command is
  // in no menu.
  for (std::size_t i = 0; i < 4; ++i) {
    const EditCommand* command = Form1->ActionList1.commands[i];
    EXPECT_EQ(command->name, expected[i].name);
    EXPECT_EQ(command->kind, expected[i].kind);
    EXPECT_EQ(command->shortcut, expected[i].code);
    EXPECT_TRUE(command->enabled()) << "enabled when the window is created";
    const QList<QAction*> items = Form1->PopupMenu1->actions();
    const auto bound = std::find_if(items.begin(), items.end(), [&](const QAction* item) {
      return item->text() == QString::fromUtf8(expected[i].caption) + u'\t' + ShortcutText(command->shortcut);
    });
    if (command->kind == EditCommandKind::Delete) {
      EXPECT_EQ(bound, items.end()) << "no menu holds the delete command";
      continue;
    }
    ASSERT_NE(bound, items.end()) << expected[i].name;
    EXPECT_EQ((*bound)->toolTip(), QString::fromUtf8(expected[i].hint));
    EXPECT_EQ((*bound)->statusTip(), QString::fromUtf8(expected[i].hint));
    EXPECT_TRUE((*bound)->icon().isNull()) << "no image list: image index " << expected[i].imageIndex << " shows nothing";
  }
}

TEST_F(EditCommands, EachFieldHasItsMenuWithCaptionsAndShortcutTexts) {
  const QStringList texts{"&Ausschneiden\tStrg+X", "&Kopieren\tStrg+C", QString::fromUtf8("&Einfügen\tStrg+V")};
  const char* menus[] = {"PopupMenu1", "PopupMenu2", "PopupMenu3", "PopupMenu4"};
  NumberField* fields[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4};
  for (int i = 0; i < 4; ++i) {
    QMenu* menu = Form1->PopupMenuOf(fields[i]);
    EXPECT_EQ(menu->objectName(), menus[i]);
    QStringList shown;
    for (QAction* item : menu->actions()) shown << item->text();
    EXPECT_EQ(shown, texts) << menus[i];
    EXPECT_EQ(menu->actions()[2]->objectName(), QString("Einfgen%1").arg(i + 1));
  }
}

TEST_F(EditCommands, ShortcutKeyTable) {
  focus(Form1->Edit1);
  Type("123");
  // Nothing selected: Ctrl+X and Ctrl+C do nothing, and insert nothing.
  PressAndRelease(Qt::Key_X, Qt::ControlModifier);
  PressAndRelease(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "123");
  EXPECT_EQ(clipboardText(), "clipboard");
  // With a selection they cut and copy.
  Form1->Edit1->setSelection(1, 2);
  PressAndRelease(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboardText(), "23");
  EXPECT_EQ(Form1->Edit1->text(), "123");
  PressAndRelease(Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboardText(), "23");
  EXPECT_EQ(Form1->Edit1->text(), "1");
  EXPECT_EQ(Form1->Edit2->text(), "25.4000000") << "the release converts";
  // Ctrl+V pastes the clipboard text; with none it does nothing.
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "123");
  QGuiApplication::clipboard()->clear();
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "123");
  // Delete: the selection with EditDelete1, else the next character.
  QGuiApplication::clipboard()->setText("kept");
  Form1->Edit1->setSelection(0, 2);
  PressAndRelease(Qt::Key_Delete);
  EXPECT_EQ(Form1->Edit1->text(), "3");
  Form1->Edit1->setText("456");
  Form1->Edit1->setCursorPosition(1);
  PressAndRelease(Qt::Key_Delete);
  EXPECT_EQ(Form1->Edit1->text(), "46");
  EXPECT_EQ(Form1->Edit2->text(), "1168.4000000");
  EXPECT_EQ(clipboardText(), "kept");
}

TEST_F(EditCommands, ShiftedOrExtraModifiersAreNoShortcut) {
  focus(Form1->Edit1);
  QGuiApplication::clipboard()->setText("9");
  PressAndRelease(Qt::Key_V, Qt::ControlModifier | Qt::ShiftModifier);
  PressAndRelease(Qt::Key_V, Qt::ControlModifier | Qt::AltModifier);
  PressAndRelease(Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Form1->Edit1->text(), "");
}

TEST_F(EditCommands, PasteTakesOnlyWhatFitsWithinTheLimit) {
  focus(Form1->Edit1);
  QGuiApplication::clipboard()->setText("12345678901234567890");
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "123456789012345");
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "123456789012345") << "a full field takes nothing";

  Form1->Edit1->setText("1234567890");
  Form1->Edit1->setSelection(2, 3);
  QGuiApplication::clipboard()->setText("abcdefghijk");
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "12abcdefgh67890") << "8 go in for the 3 replaced";

  Form1->Edit1->clear();
  QGuiApplication::clipboard()->setText("12,5 mm");
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "12,5 mm") << "pasted text is not filtered";
  EXPECT_EQ(Form1->Edit2->text(), "317.5000000");

  Form1->Edit1->clear();
  QGuiApplication::clipboard()->setText("7\r\n8" + QString(100000, u'9'));
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "7") << "the first line";
}

TEST_F(EditCommands, TheLimitCountsCharactersNotUtf16Units) {
  focus(Form1->Edit1);
  const struct {
    const char* clipboard;
    const char* pasted;
  } rows[] = {
      {"12345678901234😀", "12345678901234😀"},
      {"123456789012345😀", "123456789012345"},
      {"1234567890123😀😀5", "1234567890123😀😀"},
      {"😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀😀😀😀😀😀"},
  };
  for (const auto& row : rows) {
    Form1->Edit1->clear();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(row.clipboard));
    PressAndRelease(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Form1->Edit1->text(), QString::fromUtf8(row.pasted)) << row.clipboard;
  }
  Form1->Edit1->setText(QString::fromUtf8("😀"));
  Type("1234567890123456");
  EXPECT_EQ(Form1->Edit1->text(), QString::fromUtf8("😀12345678901234"));
}

TEST_F(EditCommands, AutoRepeatRepeatsThePaste) {
  focus(Form1->Edit1);
  QGuiApplication::clipboard()->setText("1234");
  for (int i = 0; i < 6; ++i) {
    QTest::sendKeyEvent(QTest::Press, Form1->Edit1, Qt::Key_V, "\x16", Qt::ControlModifier);
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, "\x16", true);
    QApplication::sendEvent(Form1->Edit1, &repeatRelease);
  }
  EXPECT_EQ(Form1->Edit1->text(), "123412341234123");
  EXPECT_EQ(Form1->Edit2->text(), "") << "no conversion before the key is let go";
  QTest::sendKeyEvent(QTest::Release, Form1->Edit1, Qt::Key_V, "\x16", Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit2->text(), "3134673467346724.2000000");
}

#if defined(TAVIMO_CLIPBOARD_OWNER)
// Another program owns the clipboard and never answers: a query waits for
// the X11 time-out of 5 s. One wait per change of owner; meanwhile the
// clipboard holds no text, and no key press waits twice.
TEST_F(EditCommands, AClipboardOwnerThatNeverAnswersCostsOneWait) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "an X11 selection owner";
  QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::changed);
  QProcess owner;
  owner.start(TAVIMO_CLIPBOARD_OWNER, {"never"});
  ASSERT_TRUE(owner.waitForReadyRead(5000));
  ASSERT_EQ(owner.readLine().trimmed(), "ready");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !changed.isEmpty(); }, 5000)) << "Qt saw the new owner";

  focus(Form1->Edit1);
  Type("1234");
  Form1->Edit1->setSelection(1, 2);
  QElapsedTimer clock;
  clock.start();
  // Ctrl+V held: the first press waits, its repeats do not.
  QTest::keyPress(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
  for (int i = 0; i < 5; ++i) {
    QTest::sendKeyEvent(QTest::Press, Form1->Edit1, Qt::Key_V, "\x16", Qt::ControlModifier, -1);
  }
  QTest::keyRelease(Form1->Edit1, Qt::Key_V, Qt::ControlModifier);
  const qint64 held = clock.restart();
  EXPECT_GE(held, 3000) << "the owner did make the first query wait";
  EXPECT_LT(held, 8000) << "one wait, not two";
  EXPECT_EQ(Form1->Edit1->text(), "1234") << "a paste that cannot read changes nothing";
  EXPECT_EQ(Form1->Edit1->selectedText(), "23");

  QMenu* menu = openMenuByMouse(Form1->Edit1);
  EXPECT_FALSE(Form1->Einfgen1->isEnabled()) << "paste greyed";
  EXPECT_TRUE(Form1->Kopieren1->isEnabled());
  menu->close();
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_LT(clock.elapsed(), 2000) << "remembered until the clipboard changes";
  EXPECT_EQ(Form1->Edit1->selectedText(), "23");

  // A change of the clipboard is read again.
  QGuiApplication::clipboard()->setText("9");
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "194");
  owner.kill();
  owner.waitForFinished();
}

// The owner helper in one of its modes, with the requests it got.
class ClipboardOwner {
 public:
  // Waits until Qt has seen it go, unless it went by itself.
  ~ClipboardOwner() {
    QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::changed);
    const bool owned = process_.state() == QProcess::Running && !QGuiApplication::clipboard()->ownsClipboard();
    process_.kill();
    process_.waitForFinished();
    if (owned) EXPECT_TRUE(QTest::qWaitFor([&] { return !changed.isEmpty(); }, 2000)) << "Qt saw the owner go";
  }
  // Waits until Qt has seen it take the clipboard.
  bool start(const QStringList& arguments) {
    QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::changed);
    process_.start(TAVIMO_CLIPBOARD_OWNER, arguments);
    if (!process_.waitForReadyRead(5000) || process_.readLine().trimmed() != "ready") return false;
    return QTest::qWaitFor([&] { return !changed.isEmpty(); }, 5000);
  }
  QStringList requests() {
    QTest::qWait(100);  // for the last request to be printed
    while (process_.canReadLine()) {
      const QString line = QString::fromLatin1(process_.readLine()).trimmed();
      if (line.startsWith("request ")) requests_ << line.mid(8);
    }
    return requests_;
  }

 private:
  QProcess process_;
  QStringList requests_;
};

// Opening a menu and Ctrl+C never wait for the owner: the paste item is
// enabled while the answer is coming and follows it when it comes.
TEST_F(EditCommands, MenusAndCopyNeverWaitForTheOwner) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "an X11 selection owner";
  const struct {
    QStringList owner;
    bool holdsText;
    int answerMs;  // at least, at most
    int answerMaxMs;
  } rows[] = {
      {{"text", "12"}, true, 0, 1000},
      {{"picture"}, false, 0, 1000},
      {{"never"}, false, 4000, 7000},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.owner.join(' ').toStdString());
    ClipboardOwner owner;
    ASSERT_TRUE(owner.start(row.owner));
    focus(Form1->Edit1);
    Form1->Edit1->setText("5");
    Form1->Edit1->selectAll();
    QElapsedTimer clock;
    clock.start();
    QMenu* menu = openMenuByMouse(Form1->Edit1);
    EXPECT_LT(clock.elapsed(), 1000) << "the menu opens at once";
    EXPECT_TRUE(Form1->Einfgen1->isEnabled()) << "while the answer is coming";
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form1->Einfgen1->isEnabled() == row.holdsText; }, row.answerMaxMs + 500));
    if (!row.holdsText) {
      EXPECT_GE(clock.elapsed(), row.answerMs);
      EXPECT_LT(clock.elapsed(), row.answerMaxMs);
    }
    menu->close();
    EXPECT_EQ(owner.requests(), QStringList{"TARGETS"});
    clock.restart();
    PressAndRelease(Qt::Key_C, Qt::ControlModifier);
    EXPECT_LT(clock.elapsed(), 1000) << "Ctrl+C does not wait";
    EXPECT_EQ(clipboardText(), "5");
  }
}

// Only a text of a format the program asked for goes in; anything else
// counts as a failed paste, changes nothing and is not asked for again.
// A paste that cannot insert anything asks for no text.
TEST_F(EditCommands, OnlyTextOfAFormatAskedForIsPasted) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "an X11 selection owner";
  const struct {
    QStringList owner;
    const char* pasted;
    QStringList requests;
  } rows[] = {
      {{"text", "3\u00b5"}, "123\u00b53\u00b5", {"TARGETS", "UTF8_STRING"}},
      // Read up to 60 bytes: the last character, cut, is left out.
      {{"text", "1\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac"},
       "121\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac\u20ac",
       {"TARGETS", "UTF8_STRING"}},
      {{"wrong-type", "112233"}, "12", {"TARGETS", "UTF8_STRING"}},
      {{"wrong-format", "112233"}, "12", {"TARGETS", "UTF8_STRING"}},
      {{"nul", "112233"}, "12", {"TARGETS", "UTF8_STRING"}},
      {{"picture"}, "12", {"TARGETS"}},
      {{"large-incr", "20"}, "120123456789012", {"TARGETS", "UTF8_STRING"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.owner.join(' ').toStdString());
    ClipboardOwner owner;
    ASSERT_TRUE(owner.start(row.owner));
    focus(Form1->Edit1);
    Form1->Edit1->setText("12");
    Form1->Edit1->setCursorPosition(2);
    PressAndRelease(Qt::Key_V, Qt::ControlModifier);
    PressAndRelease(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Form1->Edit1->text(), QString::fromUtf8(row.pasted));
    EXPECT_EQ(owner.requests(), row.requests) << "once for both";
  }

  ClipboardOwner owner;
  ASSERT_TRUE(owner.start({"text", "4"}));
  focus(Form1->Edit1);
  Form1->Edit1->setText("123456789012345");
  Form1->Edit1->setCursorPosition(15);
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(owner.requests(), QStringList{"TARGETS"}) << "a full field asks for no text";
  Form1->Edit1->setSelection(0, 1);
  for (int i = 0; i < 3; ++i) PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "423456789012345");
  EXPECT_EQ(owner.requests(), (QStringList{"TARGETS", "UTF8_STRING"})) << "the text once read is kept";
}
#endif

TEST_F(EditCommands, APictureOnTheClipboardGreysPasteInEveryMenu) {
  auto* data = new QMimeData;
  data->setImageData(QImage(4, 4, QImage::Format_RGB32));
  QGuiApplication::clipboard()->setMimeData(data);
  for (NumberField* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}) {
    focus(field);
    QMenu* menu = openMenuByMouse(field);
    EXPECT_FALSE(menu->actions()[2]->isEnabled()) << "paste greyed";
    EXPECT_FALSE(menu->actions()[0]->isEnabled()) << "nothing selected";
    menu->close();
  }
  focus(Form1->Edit1);
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit1->text(), "");
}

TEST_F(EditCommands, AChosenCutOrPasteConvertsAtOnce) {
  focus(Form1->Edit1);
  Type("1234");
  Form1->Edit1->setSelection(0, 2);
  QMenu* menu = openMenuByMouse(Form1->Edit1);
  EXPECT_TRUE(Form1->Ausschneiden1->isEnabled());
  chooseByMouse(menu, Form1->Ausschneiden1);
  EXPECT_EQ(Form1->Edit1->text(), "34");
  EXPECT_EQ(clipboardText(), "12");
  EXPECT_EQ(Form1->Edit2->text(), "863.6000000") << "converted at once";

  // Chosen with the right button, on another field's menu: it acts on the
  // focused field.
  menu = Form1->PopupMenu2;
  menu->popup(Form1->Edit2->mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
  chooseByMouse(menu, Form1->Einfgen2, Qt::RightButton);
  EXPECT_EQ(Form1->Edit1->text(), "1234") << "pasted at the caret";
  EXPECT_EQ(Form1->Edit4->text(), "1234000.000");

  // From the keyboard: the item's letter, then the release of that key in
  // the field changes nothing more.
  Form1->Edit1->selectAll();
  menu = openMenuByMouse(Form1->Edit1);
  QTest::keyPress(menu, Qt::Key_A);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
  EXPECT_EQ(Form1->Edit1->text(), "");
  const QStringList converted = FieldTexts();
  EXPECT_EQ(converted, (QStringList{"", "0.0000000", "0", "0.000"}));
  QTest::keyRelease(QApplication::focusWidget(), Qt::Key_A);
  EXPECT_EQ(FieldTexts(), converted);
}

TEST_F(EditCommands, TheKeyboardMenuKeyOpensTheMenuAtTheTextArea) {
  focus(Form1->Edit3);
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0), Form1->Edit3->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(Form1->Edit3, &request);
  QMenu* menu = Form1->PopupMenu3;
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
  const QPoint corner = Form1->Edit3->mapToGlobal(QPoint(0, 0));
  EXPECT_NEAR(menu->pos().x(), corner.x(), 6);
  EXPECT_NEAR(menu->pos().y(), corner.y(), 6);
  QTest::keyClick(menu, Qt::Key_Escape);
}

// Shift+F10 is the keyboard's context-menu request too; the release of the
// key that opened the menu reaches the open menu and converts.
TEST_F(EditCommands, ShiftF10OpensTheMenuAsTheMenuKeyDoesAndTheReleaseConverts) {
  focus(Form1->Edit3);
  QMenu* menu = Form1->PopupMenu3;
  Press('4');  // a change that waits for a release
  QContextMenuEvent request(QContextMenuEvent::Keyboard, QPoint(0, 0), Form1->Edit3->mapToGlobal(QPoint(0, 0)));
  QApplication::sendEvent(Form1->Edit3, &request);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
  const QPoint byMenuKey = menu->pos();
  QTest::keyRelease(menu, Qt::Key_Menu);
  EXPECT_EQ(Form1->Edit1->text(), "0.0001575") << "the release of the menu key converts";
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
  Release('4');

  Press('5');
  QTest::keyPress(Form1->Edit3, Qt::Key_F10, Qt::ShiftModifier);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }));
  EXPECT_EQ(menu->pos(), byMenuKey);
  EXPECT_EQ(Form1->Edit3->text(), "45");
  QTest::keyRelease(menu, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_EQ(Form1->Edit1->text(), "0.0017717") << "the release of F10 converts";
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }));
  Release('5');
  EXPECT_EQ(QApplication::focusWidget(), Form1->Edit3);
}

TEST_F(EditCommands, TabThenCtrlCCopiesTheWholeValue) {
  Type("1");
  PressAndRelease(Qt::Key_Tab);
  PressAndRelease(Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Form1->Edit1);
  PressAndRelease(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboardText(), "0.0010000");
  QGuiApplication::clipboard()->setText("2");
  PressAndRelease(Qt::Key_Tab);
  PressAndRelease(Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Form1->Edit2->text(), "2") << "the whole value replaced";
  EXPECT_EQ(Form1->Edit1->text(), "0.0787402");
}

#ifdef TAVIMO_WITH_XCB
// Another program takes the clipboard after the program's last event and
// before its Cut runs: the server refuses the program the selection at its
// earlier time, and the text stays where it was.
TEST_F(EditCommands, ACutTheClipboardIsRefusedToLeavesTheText) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "X11 selections";
  focus(Form1->Edit1);
  Type("12");
  Form1->Edit1->selectAll();
  PressAndRelease(Qt::Key_C, Qt::ControlModifier);
  ASSERT_EQ(clipboardText(), "12") << "a copy takes the clipboard";

  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  ASSERT_FALSE(xcb_connection_has_error(other));
  const xcb_window_t window = xcb_generate_id(other);
  xcb_create_window(other, XCB_COPY_FROM_PARENT, window, xcb_setup_roots_iterator(xcb_get_setup(other)).data->root,
                    0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  const char name[] = "CLIPBOARD";
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(other, xcb_intern_atom(other, 0, sizeof name - 1, name), nullptr);
  ASSERT_NE(atom, nullptr);
  // A property change on the window sets the program's time; then the
  // server's clock passes it.
  xcb_change_property(other, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(Form1->winId()), atom->atom,
                      XCB_ATOM_STRING, 8, 1, "1");
  xcb_flush(other);
  QTest::qWait(100);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  xcb_set_selection_owner(other, window, atom->atom, XCB_CURRENT_TIME);
  xcb_get_selection_owner_reply_t* owner =
      xcb_get_selection_owner_reply(other, xcb_get_selection_owner(other, atom->atom), nullptr);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->owner, window);
  std::free(owner);
  std::free(atom);

  // Run with no event handled between (a key event's delivery handles the
  // selection's loss first): the program's time is still the earlier one.
  EXPECT_TRUE(Form1->EditCut1->execute());
  EXPECT_EQ(Form1->Edit1->text(), "12") << "the text the clipboard did not take stays";
  xcb_disconnect(other);
}
#endif

// What the user had made of a field: whether its whole text was selected,
// else the selection's fixed end and the caret.
struct FieldState {
  QString text;
  bool whole = false;
  int anchor = 0, cursor = 0;

  static FieldState Of(const QLineEdit& field) {
    FieldState state{field.text(), field.selectedText() == field.text(), field.cursorPosition(), field.cursorPosition()};
    if (field.hasSelectedText()) {
      const int start = field.selectionStart(), end = start + field.selectionLength();
      state.anchor = state.cursor == start ? end : start;
    }
    return state;
  }
  // The text after typing c, when the program has meanwhile put now into
  // the field: a whole selection is replaced, else the selection or caret,
  // clamped to the new text, takes the character within the limit.
  QString typed(QChar c, QString now) const {
    if (whole) return c;
    const int length = static_cast<int>(now.size());
    const int from = std::clamp(std::min(anchor, cursor), 0, length);
    const int to = std::clamp(std::max(anchor, cursor), 0, length);
    if (from == to && QStringView(now).toUcs4().size() >= NumberField::kLengthLimit) return now;
    return now.replace(from, to - from, c);
  }
};

// Random keys, pastes and menu choices, with keys held down over other keys
// so that releases land in other fields, as a fast typist's do: no crash,
// nothing over the limit from the user, once a key has been released the
// three other fields show the conversion of the text the user last
// changed, and a digit typed after a release in another field lands where
// the user's selection or caret there says.
TEST_F(EditCommands, RandomEditingKeepsTheFieldsConsistent) {
  std::mt19937 random(4711);
  NumberField* lastChanged = nullptr;
  QString lastText;
  const char keys[] = "0123456789.,-eE+a ";
  auto randomText = [&] {
    QString text;
    const int length = random() % 4 == 0 ? 20 + random() % 3000 : random() % 18;
    for (int i = 0; i < length; ++i) {
      const char32_t c = random() % 10 == 0 ? U'\U0001F600' + random() % 64 : 1 + random() % 0x24F;
      text += QString::fromUcs4(&c, 1);
    }
    if (random() % 3 == 0) text = QString::number(random() % 100000) + "e" + QString::number(random() % 6000);
    return text;
  };
  // A press by the user: an edit of the focused field is the user's, also
  // one that gives back the same text.
  bool waiting = false;  // a held key's change waits for a release
  auto press = [&](const std::function<void()>& action) {
    NumberField* field = FocusedField();
    // The limit binds what the user inserts; a longer text the program wrote
    // may be shortened.
    const qsizetype before = field ? QStringView(field->text()).toUcs4().size() : 0;
    const qsizetype allowed = std::max<qsizetype>(NumberField::kLengthLimit, before);
    bool edited = false;
    const QMetaObject::Connection connection =
        field ? QObject::connect(field, &QLineEdit::textEdited, [&] { edited = true; }) : QMetaObject::Connection();
    action();
    QObject::disconnect(connection);
    if (!field || FocusedField() != field || !edited) return false;
    EXPECT_LE(QStringView(field->text()).toUcs4().size(), allowed) << field->text().toStdString();
    lastChanged = field;
    lastText = field->text();
    return true;
  };
  // A release in a field other than the one changed last, after Tab, Shift+Tab
  // or a click has moved on: the next digit is typed there and checked.
  int releasedElsewhere = 0;
  struct {
    NumberField* field = nullptr;
    FieldState before;
  } typeInto;
  auto release = [&](const std::function<void()>& action) {
    NumberField* entered = FocusedField();
    const bool elsewhere = entered && entered != lastChanged;
    const FieldState before = entered ? FieldState::Of(*entered) : FieldState{};
    const bool errorShown = !AnswerErrorBox(action).text.isEmpty();
    releasedElsewhere += elsewhere;
    if (elsewhere && !errorShown && !before.text.isEmpty()) typeInto = {entered, before};
  };
  auto pressAndRelease = [&](auto key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    press([&] { Press(key, modifiers); });
    AnswerErrorBox([&] { Release(key, modifiers); });
    waiting = false;
  };
  std::vector<char> held;  // pressed and not yet released; Tab as '\t'
  auto heldPress = [](char key) { key == '\t' ? Press(Qt::Key_Tab) : Press(key); };
  auto heldRelease = [](char key) { key == '\t' ? Release(Qt::Key_Tab) : Release(key); };
  auto clickIntoAField = [&] {
    NumberField* const fields[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4};
    NumberField* field = fields[random() % 4];
    QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(1 + random() % (field->width() - 2), field->height() / 2));
  };
  int checked = 0, typedAfterRelease = 0, rewritten = 0, rollovers = 0;
  for (int step = 0; step < 3000; ++step) {
    switch (random() % 14) {
      case 0: {
        const bool back = random() % 2;
        const Qt::Key key = back ? Qt::Key_Backtab : Qt::Key_Tab;
        const Qt::KeyboardModifiers modifiers = back ? Qt::ShiftModifier : Qt::NoModifier;
        Press(key, modifiers);
        release([&] { Release(key, modifiers); });
        waiting = false;
        break;
      }
      case 1: pressAndRelease(Qt::Key_Backspace); break;
      case 2:
        pressAndRelease(random() % 2 ? Qt::Key_Left : Qt::Key_Home,
                        random() % 2 ? Qt::ShiftModifier : Qt::NoModifier);
        break;
      case 3:
        QGuiApplication::clipboard()->setText(randomText());
        pressAndRelease(Qt::Key_V, Qt::ControlModifier);
        break;
      case 4: {
        QGuiApplication::clipboard()->setText(randomText());
        QMenu* menu = openMenuByMouse(FocusedField());
        QAction* item = menu->actions()[random() % 3];
        // A choice that changes the text converts at once.
        if (item->isEnabled()) {
          waiting &= !press([&] { AnswerErrorBox([&] { chooseByMouse(menu, item); }); });
        } else {
          menu->close();
        }
        break;
      }
      case 5: pressAndRelease(random() % 2 ? Qt::Key_X : Qt::Key_C, Qt::ControlModifier); break;
      case 6: pressAndRelease(Qt::Key_Delete); break;
      case 7:
      case 12: {
        const char key = random() % 3 == 0 ? '\t' : keys[random() % (sizeof keys - 1)];
        if (held.size() < 3 && std::find(held.begin(), held.end(), key) == held.end()) {
          press([&] { heldPress(key); });
          held.push_back(key);
          waiting = true;
        }
        break;
      }
      case 8:
      case 13:
        if (!held.empty()) {
          const auto at = held.begin() + random() % held.size();
          const char key = *at;
          held.erase(at);
          release([&] { heldRelease(key); });
          waiting = false;
        }
        break;
      case 9: clickIntoAField(); break;  // also while keys are held
      case 10: {  // a digit held over Tab, Shift+Tab or a click
        const char digit = static_cast<char>('0' + random() % 10);
        if (std::find(held.begin(), held.end(), digit) != held.end()) break;
        press([&] { Press(digit); });
        const int how = random() % 3;
        const Qt::Key key = how == 0 ? Qt::Key_Tab : Qt::Key_Backtab;
        const Qt::KeyboardModifiers modifiers = how == 0 ? Qt::NoModifier : Qt::ShiftModifier;
        if (how < 2) Press(key, modifiers);
        if (how == 2) clickIntoAField();
        release([&] { Release(digit); });
        if (how < 2) Release(key, modifiers);
        waiting = false;
        ++rollovers;
        break;
      }
      default: pressAndRelease(keys[random() % (sizeof keys - 1)]); break;
    }
    if (HasFailure()) return;
    // After an error box the activation comes back with the next events.
    ASSERT_TRUE(QTest::qWaitFor([] { return FocusedField() != nullptr; }, 2000)) << "step " << step;
    // A digit typed after a release that converted into the field the focus
    // had moved to lands as the user's selection or caret there says.
    if (typeInto.field && FocusedField() == typeInto.field) {
      const QString expected = typeInto.before.typed('7', typeInto.field->text());
      rewritten += typeInto.field->text() != typeInto.before.text;
      pressAndRelease('7');
      EXPECT_EQ(typeInto.field->text(), expected) << "step " << step << ", typed after a release";
      ++typedAfterRelease;
    }
    typeInto = {};
    if (HasFailure()) return;
    if (waiting || !lastChanged || lastChanged->text() != lastText) continue;
    // The others hold the conversion of that text, unless it overflows.
    ++checked;
    try {
      const tavimo::Extended value = tavimo::ParseNumber(ToWindows1252(lastText)).value;
      tavimo::ConvertLength(lastChanged->unit(), value, tavimo::Extended::fromBits(tavimo::MmPerInch),
                            [&](tavimo::LengthUnit target, std::string_view text) {
                              ASSERT_EQ(Form1->FieldOf(target)->text(), FromWindows1252(text))
                                  << "step " << step << " from \"" << lastText.toStdString() << '"';
                            });
    } catch (const tavimo::EOverflow&) {
    }
    if (HasFatalFailure()) return;
  }
  for (char key : held) heldRelease(key);
  EXPECT_GT(checked, 1500);
  EXPECT_GT(releasedElsewhere, 30) << "releases in a field other than the one changed";
  EXPECT_GT(rollovers, 100);
  EXPECT_GT(typedAfterRelease, 200);
  EXPECT_GT(rewritten, 60) << "typed into a field that the release had just rewritten";
}

TEST_F(EditCommands, ScreenshotOfAnOpenMenu) {
  focus(Form1->Edit1);
  Type("25.4");
  Form1->Edit1->selectAll();
  QMenu* menu = openMenuByMouse(Form1->Edit1);
  QTest::qWait(100);
  const QString path = QString::fromLocal8Bit(qgetenv("TAVIMO_SCREENSHOT_DIR"));
  const QImage shot = Form1->screen()->grabWindow(0).toImage();
  if (!path.isEmpty()) {
    shot.copy(QRect(Form1->frameGeometry().topLeft() - QPoint(10, 10), QSize(460, 260))).save(path + "/context_menu.png");
  }
  EXPECT_EQ(menu->geometry().topLeft(), Form1->Edit1->mapToGlobal(QPoint(20, 10))) << "its corner where clicked";
  for (const QAction* item : menu->actions()) EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
  // The items are drawn on the screen: their captions and shortcut texts
  // in the window text's colour on the menu's ground.
  const QRect items = menu->geometry().adjusted(4, 4, -4, -4);
  const QColor ground = shot.pixelColor(menu->geometry().topLeft() + QPoint(menu->width() / 2, 2));
  int drawn = 0;
  for (int y = items.top(); y <= items.bottom(); ++y) {
    for (int x = items.left(); x <= items.right(); ++x) drawn += shot.pixelColor(x, y) != ground;
  }
  EXPECT_GT(drawn, 200) << "text pixels in the open menu";
  menu->close();
}

}  // namespace
