// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

#include "error_box.h"
#include "gui_test_support.h"
#include "window_placement.h"
#include "gif_colour_key.h"
#include "logo_picture.h"
#include "tavimo/math_error.h"

namespace {

using MainWindow = ProgramTest;

// Both geometries are pinned: frameGeometry includes what the window manager draws around the
// window, while the parent of Label2 is the client area, whose top edge is the height of the menu
// bar. A change of the bar's height therefore moves the client area down but must not change its
// 417 x 155.
TEST_F(MainWindow, StartsAtItsPlaceWithFixedClientArea) {
  EXPECT_EQ(Form1->frameGeometry().topLeft(), QPoint(306, 214));
  EXPECT_EQ(Form1->Label2->parentWidget()->geometry(), QRect(0, Form1->MainMenu1->height(), 417, 155))
      << "the client area, under the menu bar";
  EXPECT_EQ(Form1->MainMenu1->geometry(), QRect(0, 0, 417, Form1->MainMenu1->sizeHint().height()));
  EXPECT_EQ(Form1->minimumSize(), Form1->maximumSize()) << "not resizable";
  EXPECT_FALSE(Form1->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(Form1->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(Form1->windowTitle(), "Tavimo");
  EXPECT_EQ(Form1->windowIconText(), "tavimo") << "the task-bar entry where it shows the icon text";
  EXPECT_EQ(QCoreApplication::applicationName(), "tavimo");
  EXPECT_EQ(QCoreApplication::applicationVersion(), "1.0.6.0");
  EXPECT_EQ(QGuiApplication::desktopFileName(), "org.example.tavimo");
  EXPECT_FALSE(Form1->windowIcon().isNull());
}

// Hidden, as the two items always fit; were it shown, it would show the
// style's arrow.
TEST_F(MainWindow, MenuBarOverflowButtonKeepsItsArrow) {
  const auto* button = Form1->MainMenu1->findChild<QToolButton*>("qt_menubar_ext_button");
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->isVisible());
  // ARGB32 gives each pixel an alpha to test. A missing icon gives an empty image and leaves both
  // counts at 0, a filled square leaves clear at 0 and a blank picture leaves drawn at 0, so each
  // of them fails one of the two checks below.
  const QImage arrow = button->icon().pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
  int drawn = 0, clear = 0;
  for (int y = 0; y < arrow.height(); ++y) {
    for (int x = 0; x < arrow.width(); ++x) (qAlpha(arrow.pixel(x, y)) == 0 ? clear : drawn) += 1;
  }
  EXPECT_GT(drawn, 4) << "an arrow";
  EXPECT_GT(clear, 4) << "on a clear ground";
}

// Places are relative to the client area, not the window, so the height of the menu bar does not
// enter into them.
TEST_F(MainWindow, LabelsHaveTheirCaptionsPlacesAndFonts) {
  const struct {
    QLabel* label;
    const char* caption;
    QPoint place;
    int pixelSize;
    bool bold;
  } labels[] = {
      {Form1->Label2, "Inch:", {8, 80}, 19, true},
      {Form1->Label3, "mm:", {216, 80}, 19, true},
      {Form1->Label5, "1 Inch = 25.4 mm", {8, 136}, 12, false},
      {Form1->Label7, "mil:", {8, 24}, 19, true},
      {Form1->Label8, "1 mil = 25.4 \u00B5m", {320, 136}, 12, false},
      {Form1->Label4, "\u00B5m:", {216, 24}, 19, true},
      {Form1->Label1, "Tavimo", {144, 0}, 24, true},
  };
  for (const auto& l : labels) {
    EXPECT_EQ(l.label->text(), QString::fromUtf8(l.caption));
    EXPECT_EQ(l.label->pos(), l.place) << l.caption;
    EXPECT_EQ(l.label->font().pixelSize(), l.pixelSize) << l.caption;
    EXPECT_EQ(l.label->font().bold(), l.bold) << l.caption;
    // QFont only says which family was asked for; QFontInfo says which one the font system really
    // chose. The test therefore needs Liberation Sans to be installed.
    EXPECT_EQ(QFontInfo(l.label->font()).family(), "Liberation Sans") << l.caption;
    EXPECT_TRUE(l.label->autoFillBackground()) << "opaque: " << l.caption;
    // A label narrower than its text would cut the caption off.
    EXPECT_GE(l.label->width(), l.label->fontMetrics().horizontalAdvance(l.label->text())) << l.caption;
  }
}

TEST_F(MainWindow, FieldsStartEmptyWithTheFocusInTheMilField) {
  for (QLineEdit* field : {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4}) {
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_EQ(field->size(), QSize(193, 30));
    EXPECT_EQ(field->font().pixelSize(), 19);
  }
  EXPECT_EQ(Form1->Edit4->pos(), QPoint(8, 48));
  EXPECT_EQ(Form1->Edit3->pos(), QPoint(216, 48));
  EXPECT_EQ(Form1->Edit1->pos(), QPoint(8, 104));
  EXPECT_EQ(Form1->Edit2->pos(), QPoint(216, 104));
  // The focus is looked up through the application, not asked of Edit4, so the check also needs
  // the window to be active; SetUp has waited for that.
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "Edit4");
}

// The first frame shows the fields empty, without their font, which they
// take after it; a text or a key that reaches a field first finds its font
// in place.
TEST(MainWindowFields, HaveTheirFontBeforeAnyTextOrKey) {
  // Built without the fixture, so no program is started and Form1 plays no part. The suite has its
  // own name because gtest does not allow TEST and TEST_F under one suite name.
  TForm1 window;  // never shown, so never painted
  window.Edit1->writeText(QStringLiteral("25.4"));
  EXPECT_EQ(window.Edit1->font(), ArialFont(19)) << "a text written";
  // The event is sent straight to Edit4, so it arrives although the window is hidden and the field
  // has no focus. Edit4 has not been touched before, so its font can come only from this key
  // press.
  QTest::keyPress(window.Edit4, Qt::Key_1);
  EXPECT_EQ(window.Edit4->font(), ArialFont(19)) << "a key pressed";
  EXPECT_EQ(window.Edit4->text(), "1");
}

// A caption is sized as the label itself would size it, for every caption
// of both windows and for lines, tabs, spaces and an empty caption.
TEST_F(MainWindow, CaptionsAreSizedAsTheLabelSizesThem) {
  ASSERT_TRUE(QTest::qWaitFor([] { return AboutBox != nullptr; }));
  QList<CaptionLabel*> labels = Form1->findChildren<CaptionLabel*>();
  labels += AboutBox->findChildren<CaptionLabel*>();
  // The exact count keeps the last loop honest: with an empty or short list it would pass while
  // checking little or nothing. A label added to either window has to be counted here.
  ASSERT_EQ(labels.size(), 13);
  // Created after the search, so it is not among the 13. It lives on the stack and goes before
  // TearDown ends the program; its destructor takes it out of Form1's children, so the window does
  // not delete it a second time.
  CaptionLabel extra(Form1, 0, 0, ArialFont(19, true), QString());
  for (const char* caption : {"", "two\r\nlines", "a\ttab", " spaces  ", "1 mil = 25.4 ", "mm & mil"}) {
    extra.setCaption(QString::fromUtf8(caption));
    // The qualified call bypasses the virtual override and asks QLabel itself, so the label's own
    // answer is compared with the one that Qt would give for the same text and font.
    EXPECT_EQ(extra.sizeHint(), extra.QLabel::sizeHint()) << caption;
    EXPECT_EQ(extra.size(), extra.QLabel::sizeHint()) << caption;
  }
  // The caption stays "mm & mil" and only the font changes, so a size kept from the bold 19 pixel
  // font would show up here.
  extra.setFont(ArialFont(12));
  EXPECT_EQ(extra.sizeHint(), extra.QLabel::sizeHint()) << "after a font change";
  for (CaptionLabel* label : labels) {
    EXPECT_EQ(label->size(), label->QLabel::sizeHint()) << label->caption().toStdString();
    EXPECT_EQ(label->minimumSizeHint(), label->QLabel::minimumSizeHint()) << label->caption().toStdString();
  }
}

// The fields are built under the window's font; what comes later (context
// menus, message boxes) shows the desktop's, and follows it when it changes.
TEST_F(MainWindow, ContextMenusAndMessageBoxesKeepTheDesktopFont) {
  const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  EXPECT_EQ(QGuiApplication::font(), desktop);
  // Qt keeps fonts per widget class, so the menu is compared with the font for QMenu and not with
  // the general one.
  EXPECT_EQ(Form1->PopupMenu1->font(), QApplication::font("QMenu"));
  QFont other = desktop;
  other.setPixelSize(31);
  // Puts a wrong application font in place, so that the last check can pass only if the window's
  // handling of ThemeChange sets the desktop's font again. sendEvent returns after the event has
  // been handled, so no event loop has to run in between.
  QGuiApplication::setFont(other);  // as a font that the desktop has stopped using
  QEvent themeChange(QEvent::ThemeChange);
  QCoreApplication::sendEvent(Form1, &themeChange);
  EXPECT_EQ(QGuiApplication::font(), desktop);
}

TEST_F(MainWindow, MenuBarCarriesAcceleratorMarksPutInByCode) {
  ASSERT_EQ(Form1->MainMenu1->actions().size(), 2);
  EXPECT_EQ(Form1->Beenden1->text(), "&Beenden");
  EXPECT_EQ(Form1->N1->text(), "?");
  // The ampersand makes a mnemonic, which is separate from a QAction shortcut; the shortcuts stay
  // empty. "?" has no letter or digit to mark and stays as it is.
  EXPECT_TRUE(Form1->Beenden1->shortcut().isEmpty());
  EXPECT_TRUE(Form1->N1->shortcut().isEmpty());
}

// At its designed place the frame reaches x = 306 + 419 = 725 and y = 214 + 206 = 420, so an area
// of 725 x 420 is the smallest that leaves it alone. In 512 x 384 it moves to 512 - 419 = 93 and
// 384 - 206 = 178. In 400 x 200 the same sums give -19 and -6, and the corner of the area wins.
TEST(MainWindowPlacement, KeptWhereItFitsMovedJustEnoughWhereItDoesNot) {
  const QPoint designed(306, 214);
  const QSize frame(419, 206);
  EXPECT_EQ(FittedPosition(designed, frame, {0, 0, 1024, 768}), designed);
  EXPECT_EQ(FittedPosition(designed, frame, {0, 0, 725, 420}), designed) << "exactly fits";
  // QT_SCALE_FACTOR=2 on 1024 x 768: 512 x 384 device-independent pixels.
  EXPECT_EQ(FittedPosition(designed, frame, {0, 0, 512, 384}), QPoint(93, 178));
  EXPECT_EQ(FittedPosition(designed, frame, {0, 0, 640, 480}), QPoint(221, 214)) << "only left";
  EXPECT_EQ(FittedPosition(designed, frame, {0, 0, 400, 200}), QPoint(0, 0)) << "never past the top-left corner";
  // The area now starts at y = 30 and ends at 414, hence 414 - 206 = 208: the limits are the edges
  // of the area, not its bare size.
  EXPECT_EQ(FittedPosition(designed, frame, {0, 30, 512, 384}), QPoint(93, 208)) << "a panel on top";
}

TEST_F(MainWindow, ScreenReadersNameEveryControl) {
  const struct {
    QLineEdit* field;
    QLabel* label;
    const char* name;
  } fields[] = {{Form1->Edit4, Form1->Label7, "mil:"},
                {Form1->Edit3, Form1->Label4, "\u00B5m:"},
                {Form1->Edit1, Form1->Label2, "Inch:"},
                {Form1->Edit2, Form1->Label3, "mm:"}};
  for (const auto& f : fields) {
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(f.field);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), QString::fromUtf8(f.name)) << f.name;
    // Each relation is a pair of an interface and its kind. The count is asserted first because
    // first() must not be called on an empty list.
    const auto labelledBy = field->relations(QAccessible::Label);
    ASSERT_EQ(labelledBy.size(), 1) << f.name;
    EXPECT_EQ(labelledBy.first().first->object(), f.label) << f.name;
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(Form1->Image1)->text(QAccessible::Name), "Tavimo");
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Form1->MainMenu1);
  ASSERT_NE(bar, nullptr);
  QStringList items;
  for (int i = 0; i < bar->childCount(); ++i) items << bar->child(i)->text(QAccessible::Name);
  // The spoken names differ from the visible texts: the mark in "&Beenden" is dropped and "?" is
  // read as "Info".
  EXPECT_EQ(items, (QStringList{"Beenden", "Info"}));
  EXPECT_EQ(Form1->N1->text(), "?") << "no visible change";
}

// At a whole scale factor each picture pixel is a square block of one
// colour; between whole factors the edges are smoothed.
TEST_F(MainWindow, LogoOnScaledScreens) {
  // Without render flags the widget's background is not drawn, so the red fill stays wherever the
  // logo is transparent. The device pixel ratio makes the widget paint as on a screen of that
  // scale.
  auto render = [](qreal ratio) {
    QImage image((QSizeF(137, 41) * ratio).toSize(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::red);
    Form1->Image1->render(&image, {}, {}, QWidget::RenderFlags());
    return image;
  };
  // The image is 274 x 82 pixels. The columns checked end at 264, twice the picture's 132; the
  // steps of 2 start at the top-left pixel of each block, which keeps x + 1 and y + 1 inside the
  // image.
  const QImage twice = render(2);
  QSet<QRgb> colours;
  for (int y = 0; y < twice.height(); y += 2) {
    for (int x = 0; x < 264; x += 2) {
      const QRgb block = twice.pixel(x, y);
      colours.insert(block);
      ASSERT_TRUE(twice.pixel(x + 1, y) == block && twice.pixel(x, y + 1) == block && twice.pixel(x + 1, y + 1) == block)
          << x << ',' << y;
    }
  }
  // The set must match exactly, so the logo has to appear and no third colour may.
  EXPECT_EQ(colours, (QSet<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 0x99)})) << "crisp, no smoothing";
  const QImage oneAndAHalf = render(1.5);
  int between = 0;
  for (int y = 0; y < oneAndAHalf.height(); ++y) {
    for (int x = 0; x < oneAndAHalf.width(); ++x) {
      const QRgb pixel = oneAndAHalf.pixel(x, y);
      // Counts the pixels that are neither pure ground nor pure logo; a picture scaled without
      // smoothing would give none.
      between += pixel != qRgb(255, 0, 0) && pixel != qRgb(0, 0, 0x99);
    }
  }
  EXPECT_GT(between, 100) << "smoothed edges";
}

TEST(AcceleratorMarks, FirstFreeLetterOrDigitOfEachUnmarkedItem) {
  QMenuBar bar;
  for (const char* caption : {"Beenden", "?", "&Bearbeiten", "bild", "3D", "!!"}) bar.addAction(caption);
  // Marks already present are respected even on later items, and letters count without regard to
  // case. B belongs to "&Bearbeiten", so "Beenden" gets its first e and "bild" its i; "3D" takes
  // the digit, and "?" and "!!" have nothing to mark.
  AddAcceleratorMarks(&bar);
  QStringList texts;
  for (QAction* item : bar.actions()) texts << item->text();
  EXPECT_EQ(texts, (QStringList{"B&eenden", "?", "&Bearbeiten", "b&ild", "&3D", "!!"}));
}

TEST_F(MainWindow, BeendenEndsTheMessageLoop) {
  bool timedOut = false;
  // A timer of 0 ms fires only once exec is running. Triggered before that, the request to end the
  // loop would be lost.
  QTimer::singleShot(0, [] { Form1->Beenden1->trigger(); });
  QTimer::singleShot(5000, [&] {
    timedOut = true;
    QCoreApplication::exit(1);
  });
  // Beenden ends the loop with 0 and the time limit with 1, so the return value tells them apart.
  EXPECT_EQ(QApplication::exec(), 0);
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(Form1->isVisible()) << "the window disappears only when it is destroyed";
}

TEST_F(MainWindow, AltBInAFieldChoosesBeenden) {
  QTimer::singleShot(0, [] {
    Form1->Edit1->setFocus();
    QTest::keyClick(Form1->Edit1, Qt::Key_B, Qt::AltModifier);
  });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QApplication::exec(), 0);
  // The shortcut must be used up by the menu and not also type a "b" into the field.
  EXPECT_EQ(Form1->Edit1->text(), "");
}

// ---- the menu bar from the keyboard ------------------------------------------

// Whether the bar draws the item highlighted: the highlight colour inside it.
bool drawnHighlighted(QAction* item) {
  const QImage bar = Form1->MainMenu1->grab().toImage();
  // actionGeometry is in the bar's coordinates, which match the pixels of the grabbed image at a
  // device pixel ratio of 1.
  const QRect place = Form1->MainMenu1->actionGeometry(item);
  return bar.pixelColor(place.topLeft() + QPoint(3, 3)) == Form1->MainMenu1->palette().color(QPalette::Highlight);
}

// The focus, the bar's own record and the drawn pixels are checked separately, since any one of
// them could be right without the others.
void expectKeyboardModeOn(QAction* item) {
  EXPECT_EQ(QApplication::focusWidget(), Form1->MainMenu1);
  EXPECT_EQ(Form1->MainMenu1->highlightedItem(), item);
  EXPECT_TRUE(drawnHighlighted(item));
  for (QAction* other : {Form1->Beenden1, Form1->N1}) {
    if (other != item) EXPECT_FALSE(drawnHighlighted(other)) << other->text().toStdString();
  }
}

TEST_F(MainWindow, AltAloneRunsTheUpdateThenHighlightsBeendenWhereverThePointerIs) {
  // The pointer is put over "?", the item that must not be highlighted, so that a bar which
  // follows the pointer fails.
  QTest::mouseMove(Form1->MainMenu1, Form1->MainMenu1->actionGeometry(Form1->N1).center());
  // Leaves "3" in the mil field without a conversion. The release of Alt then does it: 3 mil are
  // 0.003 inch, shown as "0.0030000".
  Press('3');  // a change that waits for a release
  Press(Qt::Key_Alt, Qt::AltModifier);
  Release(Qt::Key_Alt);
  EXPECT_EQ(Form1->Edit1->text(), "0.0030000") << "the release of Alt converts";
  expectKeyboardModeOn(Form1->Beenden1);
  SaveScreenshot(Form1, "menu_bar_keyboard_mode");
  PressAndRelease(Qt::Key_Right);
  expectKeyboardModeOn(Form1->N1);
  // The highlight wraps at both ends: Right on "?" goes to the first item, and Left on the first
  // goes back to "?".
  PressAndRelease(Qt::Key_Right);
  expectKeyboardModeOn(Form1->Beenden1);
  PressAndRelease(Qt::Key_Left);
  expectKeyboardModeOn(Form1->N1);
  PressAndRelease(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), Form1->Edit4);
  EXPECT_EQ(Form1->MainMenu1->highlightedItem(), nullptr);
  EXPECT_FALSE(drawnHighlighted(Form1->Beenden1));
  EXPECT_FALSE(drawnHighlighted(Form1->N1));
  // The key has been held since the start; its release comes last and goes to the mil field, which
  // has the focus again.
  Release('3');
}

// In keyboard mode the highlighted item has the focus, not the one under
// the pointer. (The focus event that tells a screen reader so reaches
// nobody here: Qt hands such events on only while a bridge to one is
// active.)
TEST_F(MainWindow, ScreenReadersHearOfTheHighlightedItem) {
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Form1->MainMenu1);
  ASSERT_NE(bar, nullptr);
  auto focusedItems = [bar] {
    QStringList focused;
    // Gathers every item that claims the focus, so two at once would show up as well as none.
    for (int i = 0; i < bar->childCount(); ++i) {
      if (bar->child(i)->state().focused) focused << bar->child(i)->text(QAccessible::Name);
    }
    return focused;
  };
  const QPoint onN1 = Form1->MainMenu1->actionGeometry(Form1->N1).center();
  // The event goes directly to the bar, so the test does not depend on where the real pointer is
  // or on when the X server reports its movement.
  QMouseEvent move(QEvent::MouseMove, onN1, Form1->MainMenu1->mapToGlobal(onN1), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Form1->MainMenu1, &move);
  ASSERT_EQ(Form1->MainMenu1->activeAction(), Form1->N1) << "the item under the pointer";
  ASSERT_EQ(focusedItems(), QStringList{"Info"});
  PressAndRelease(Qt::Key_Alt, Qt::AltModifier);
  EXPECT_EQ(focusedItems(), QStringList{"Beenden"});
  PressAndRelease(Qt::Key_Right);
  EXPECT_EQ(focusedItems(), QStringList{"Info"});
  PressAndRelease(Qt::Key_Left);
  EXPECT_EQ(focusedItems(), QStringList{"Beenden"});
  PressAndRelease(Qt::Key_Escape);
  EXPECT_EQ(focusedItems(), QStringList{}) << "the field has the focus again";
  // Child 0 is Beenden. The expected text is built by QKeySequence in the same native form, so it
  // holds in any language.
  EXPECT_EQ(bar->child(0)->text(QAccessible::Accelerator),
            QKeySequence(Qt::ALT | Qt::Key_B).toString(QKeySequence::NativeText));
}

TEST_F(MainWindow, EscapeAltOrF10GiveTheKeyboardBackWithTheSelection) {
  Type("1");
  PressAndRelease(Qt::Key_Tab);
  // 1 mil is 25.4 µm, which this field shows as "25"; entering it by Tab selects the whole text.
  // This is the selection that has to survive each round.
  ASSERT_EQ(Form1->Edit3->selectedText(), "25");
  const Qt::Key leaving[] = {Qt::Key_Escape, Qt::Key_Alt, Qt::Key_F10};
  for (Qt::Key entering : {Qt::Key_Alt, Qt::Key_F10}) {
    for (Qt::Key key : leaving) {
      // Alt and F10 as the way in, each with three ways out, make six rounds. Each must end in the
      // state in which it began, because the next starts from it.
      PressAndRelease(entering, entering == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
      expectKeyboardModeOn(Form1->Beenden1);
      PressAndRelease(key);
      EXPECT_EQ(QApplication::focusWidget(), Form1->Edit3) << QKeySequence(key).toString().toStdString();
      EXPECT_EQ(Form1->Edit3->selectedText(), "25") << QKeySequence(key).toString().toStdString();
      EXPECT_FALSE(Form1->MainMenu1->inKeyboardMode());
    }
  }
  // The selection is real only if the 7 replaces "25"; otherwise the field would hold more digits.
  // 7 µm are 7 / 25400 = 0.0002756 inch, 0.007 mm and 0.276 mil.
  Type("7");
  EXPECT_EQ(FieldTexts(), (QStringList{"0.0002756", "0.0070000", "7", "0.276"}));
}

// One Alt key as the X server reports it, by its key code: the left one 64,
// the right one 108. Some tools press the left one with the right one.
void sendAlt(QEvent::Type type, quint32 keycode) {
  // X reports the modifiers as they were before the event: no Alt yet on the press, Alt still held
  // on the release.
  const Qt::KeyboardModifiers modifiers = type == QEvent::KeyPress ? Qt::NoModifier : Qt::AltModifier;
  QKeyEvent event(type, Qt::Key_Alt, modifiers, keycode, 0, 0);
  // The focus is looked up for each event: the keys that enter the mode start at the field, and
  // those that leave it go to the bar.
  QApplication::sendEvent(QApplication::focusWidget(), &event);
}

TEST_F(MainWindow, EitherAltKeyLeavesTheKeyboardMode) {
  const struct {
    const char* name;
    std::vector<std::pair<QEvent::Type, quint32>> keys;
  } rows[] = {
      {"right Alt", {{QEvent::KeyPress, 108}, {QEvent::KeyRelease, 108}}},
      {"left Alt", {{QEvent::KeyPress, 64}, {QEvent::KeyRelease, 64}}},
      {"both, left first",
       {{QEvent::KeyPress, 64}, {QEvent::KeyPress, 108}, {QEvent::KeyRelease, 64}, {QEvent::KeyRelease, 108}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The same keys are sent twice, first to enter the mode and then to leave it. In the last row
    // each pass has two releases of Alt but may switch the mode only once; switching on both would
    // cancel out.
    for (const auto& [type, keycode] : row.keys) sendAlt(type, keycode);
    expectKeyboardModeOn(Form1->Beenden1);
    for (const auto& [type, keycode] : row.keys) sendAlt(type, keycode);
    EXPECT_EQ(QApplication::focusWidget(), Form1->Edit4);
    EXPECT_FALSE(Form1->MainMenu1->inKeyboardMode());
  }
}

// A shortcut the desktop takes (mutter's Alt+F10): the program sees Alt go
// down and up, and the release of F10 (X key code 76) without its press,
// before or after Alt's.
TEST_F(MainWindow, AnAltTapWhoseShortcutTheDesktopTookIsNoMenuKey) {
  const auto send = [](QEvent::Type type, Qt::Key key, quint32 keycode) {
    const Qt::KeyboardModifiers modifiers = key == Qt::Key_Alt && type == QEvent::KeyRelease ? Qt::AltModifier
                                                                                            : Qt::NoModifier;
    QKeyEvent event(type, key, modifiers, keycode, 0, 0);
    QApplication::sendEvent(QApplication::focusWidget(), &event);
  };
  const struct {
    const char* name;
    std::vector<std::pair<QEvent::Type, Qt::Key>> keys;
  } rows[] = {
      {"F10 released before Alt", {{QEvent::KeyPress, Qt::Key_Alt}, {QEvent::KeyRelease, Qt::Key_F10},
                                   {QEvent::KeyRelease, Qt::Key_Alt}}},
      {"F10 released after Alt", {{QEvent::KeyPress, Qt::Key_Alt}, {QEvent::KeyRelease, Qt::Key_Alt},
                                  {QEvent::KeyRelease, Qt::Key_F10}}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Removes the "12" that the row before has typed.
    Form1->Edit4->clear();
    for (const auto& [type, key] : row.keys) send(type, key, key == Qt::Key_Alt ? 64 : 76);
    EXPECT_EQ(QApplication::focusWidget(), Form1->Edit4);
    EXPECT_FALSE(Form1->MainMenu1->inKeyboardMode());
    // Typing shows that the keys still reach the field and that no half-finished Alt state
    // swallows the first one.
    Type("12");
    EXPECT_EQ(Form1->Edit4->text(), "12");
  }
}

// Three ways to spoil the tap: X pressed while Alt is down, Shift pressed while F10 is down, and
// F10 together with Ctrl.
TEST_F(MainWindow, AltOrF10WithAnotherKeyIsNoMenuKey) {
  Press(Qt::Key_Alt, Qt::AltModifier);
  PressAndRelease(Qt::Key_X, Qt::AltModifier);
  Release(Qt::Key_Alt);
  Press(Qt::Key_F10);
  PressAndRelease(Qt::Key_Shift);
  Release(Qt::Key_F10);
  PressAndRelease(Qt::Key_F10, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), Form1->Edit4);
  EXPECT_FALSE(Form1->MainMenu1->inKeyboardMode());
}

// Runs the message loop until the program ends or 5 s have passed; 0 when
// the program ended.
int runUntilTheEnd(const std::function<void()>& action) {
  // Queued, so the action runs inside the loop started below and can end it.
  QTimer::singleShot(0, action);
  // A local timer, so the limit ends with this function and cannot stop the loop of the next key,
  // which may start within the 5 s.
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
  limit.start(5000);
  return QApplication::exec();
}

TEST_F(MainWindow, EnterSpaceOrTheLetterChooseTheHighlightedItem) {
  for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_B}) {
    EXPECT_EQ(runUntilTheEnd([key] {
                PressAndRelease(Qt::Key_F10);
                PressAndRelease(key);
              }),
              0)
        << QKeySequence(key).toString().toStdString();
    // Ending the message loop leaves the window open, so the next key can be tried on it once the
    // focus is back in a field.
    Form1->Edit4->setFocus();
  }
  PressAndRelease(Qt::Key_F10);
  PressAndRelease(Qt::Key_Right);
  PressAndRelease(Qt::Key_Space);
  EXPECT_TRUE(AboutBox->isVisible()) << "\"?\" chosen";
  EXPECT_FALSE(Form1->MainMenu1->inKeyboardMode());
  AboutBox->hide();
}

TEST_F(MainWindow, AClickInAFieldEndsTheKeyboardMode) {
  PressAndRelease(Qt::Key_F10);
  ASSERT_TRUE(Form1->MainMenu1->inKeyboardMode());
  QTest::mouseClick(Form1->Edit1, Qt::LeftButton);
  // The mode was entered from Edit4, so leaving it by a click must keep the focus where the click
  // put it and not return it to the earlier field.
  EXPECT_EQ(QApplication::focusWidget(), Form1->Edit1);
  EXPECT_FALSE(Form1->MainMenu1->inKeyboardMode());
  EXPECT_FALSE(drawnHighlighted(Form1->Beenden1));
}

TEST_F(MainWindow, CloseBoxEndsTheMessageLoop) {
  QTimer::singleShot(0, [] { Form1->close(); });
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QApplication::exec(), 0);
}

// The last character decides: "f" and "/" get a point, while ".", "!", a space, ")" and "-" do
// not. An empty text stays empty.
TEST(ErrorBoxText, AppendsAPointAfterALetter) {
  EXPECT_EQ(ErrorBoxText("Gleitkommaüberlauf"), "Gleitkommaüberlauf.");
  EXPECT_EQ(ErrorBoxText("Fertig."), "Fertig.");
  EXPECT_EQ(ErrorBoxText("Halt!"), "Halt!");
  EXPECT_EQ(ErrorBoxText("Leer "), "Leer ");
  EXPECT_EQ(ErrorBoxText("(a)"), "(a)");
  EXPECT_EQ(ErrorBoxText("a-"), "a-");
  EXPECT_EQ(ErrorBoxText("a/"), "a/.");
  EXPECT_EQ(ErrorBoxText(""), "");
}

TEST_F(MainWindow, EscapingErrorIsShownAndTheWindowKeepsTheKeyboard) {
  // The box runs its own event loop, in which the watcher of AnswerErrorBox reads it and presses
  // OK; only then does the call return.
  const ErrorBoxSeen seen = AnswerErrorBox([] { RunGuarded([] { throw tavimo::EOverflow(); }); });
  EXPECT_EQ(seen.text, "Gleitkommaüberlauf.");
  EXPECT_EQ(seen.caption, "tavimo");
  EXPECT_EQ(seen.icon, QMessageBox::Critical);
  // The box had taken the activation. Until the window has it back, focusWidget() may be null, and
  // the next line would dereference it.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  EXPECT_EQ(QApplication::focusWidget()->objectName(), "Edit4");
  QTest::keyClicks(QApplication::focusWidget(), "7");
  EXPECT_EQ(Form1->Edit4->text(), "7");
}

TEST_F(MainWindow, AbortIsNotShown) {
  const ErrorBoxSeen seen = AnswerErrorBox([] { RunGuarded([] { throw EAbort(); }); });
  // Empty texts mean that the watcher found no box.
  EXPECT_TRUE(seen.text.isEmpty());
}

// ---- the logo ------------------------------------------------------------

QByteArray logoBytes() {
  const QByteArray gif = ResourceFile("logo.gif");
  // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and fit only void
  // functions. The callers check the size before they read any bytes.
  EXPECT_FALSE(gif.isEmpty());
  return gif;
}

// char may be signed, and 0xFF would then read as -1; the cast keeps the result in 0 to 255.
int byteAt(const QByteArray& b, int i) { return static_cast<unsigned char>(b[i]); }
// GIF stores words with the low byte first: 0x84 0x00 is 132.
int wordAt(const QByteArray& b, int i) { return byteAt(b, i) | byteAt(b, i + 1) << 8; }

TEST_F(MainWindow, LogoHasItsFixedStructure) {
  const QByteArray gif = logoBytes();
  ASSERT_EQ(gif.size(), 1281);
  EXPECT_TRUE(gif.startsWith("GIF89a"));
  EXPECT_EQ(wordAt(gif, 6), 132);
  EXPECT_EQ(wordAt(gif, 8), 41);
  // The top bit says that a global table is present, and the low three bits hold n for a table of
  // 2^(n+1) entries: 7 gives 256.
  EXPECT_EQ(byteAt(gif, 10) & 0x87, 0x87) << "a global table of 256 entries";
  EXPECT_EQ(byteAt(gif, 11), 0) << "background index";
  const int levels[] = {0x00, 0x33, 0x66, 0x99, 0xCC, 0xFF};
  // The first 216 entries run through six levels each of red, green and blue, with blue changing
  // fastest: entry 3 is 0, 0, 0x99, the logo's blue, and entry 215 is white. The entries from 216
  // on are white too, so white has many indices but only one is marked transparent. The test i <
  // 216 also keeps i / 36 inside levels.
  for (int i = 0; i < 256; ++i) {
    const int r = i < 216 ? levels[i / 36] : 0xFF, g = i < 216 ? levels[i / 6 % 6] : 0xFF,
              b = i < 216 ? levels[i % 6] : 0xFF;
    ASSERT_EQ(byteAt(gif, 13 + 3 * i), r) << i;
    ASSERT_EQ(byteAt(gif, 14 + 3 * i), g) << i;
    ASSERT_EQ(byteAt(gif, 15 + 3 * i), b) << i;
  }
  // The header and screen descriptor take 13 bytes and the palette 256 * 3 = 768.
  const int gce = 13 + 768;
  EXPECT_EQ(gif.mid(gce, 3), QByteArray("\x21\xF9\x04"));
  EXPECT_EQ(byteAt(gif, gce + 3) & 1, 1) << "transparency";
  EXPECT_EQ(wordAt(gif, gce + 4), 0) << "delay";
  EXPECT_EQ(byteAt(gif, gce + 6), 215) << "transparent index";
  // The graphic control extension is 8 bytes long: three that open it, the flags, two for the
  // delay, the index and a closing zero.
  const int image = gce + 8;
  EXPECT_EQ(byteAt(gif, image), 0x2C);
  EXPECT_EQ(wordAt(gif, image + 1), 0);
  EXPECT_EQ(wordAt(gif, image + 3), 0);
  EXPECT_EQ(wordAt(gif, image + 5), 132);
  EXPECT_EQ(wordAt(gif, image + 7), 41);
  EXPECT_EQ(byteAt(gif, image + 9), 0x40) << "interlaced, no local table";
  EXPECT_EQ(byteAt(gif, image + 10), 8) << "LZW minimum code size";
  // The picture data are blocks of a length byte followed by that many bytes, and a length of 0
  // ends them. Each step therefore adds the length plus 1, and i stops at the closing zero, with
  // only the trailer after it.
  int i = image + 11;
  while (byteAt(gif, i) != 0) i += byteAt(gif, i) + 1;
  EXPECT_EQ(i + 2, gif.size()) << "one image, then the trailer";
  EXPECT_EQ(byteAt(gif, i + 1), 0x3B);
  EXPECT_EQ(GifTransparentColour(gif), QColor(Qt::white));
}

TEST_F(MainWindow, LogoDecodesToItsRowsInOrder) {
  QBuffer buffer;
  buffer.setData(logoBytes());
  // RGB32 has no alpha, so the pixels of the transparent entry are compared by colour like the
  // others.
  const QImage image = QImageReader(&buffer, "gif").read().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(image.size(), QSize(132, 41));
  const QRgb blue = qRgb(0x00, 0x00, 0x99), white = qRgb(0xFF, 0xFF, 0xFF);
  auto row = [&](int y) {
    QString cells;
    // Any colour besides blue and white becomes "?", which no expected row contains.
    for (int x = 0; x < 132; ++x) cells += image.pixel(x, y) == blue ? u'#' : image.pixel(x, y) == white ? u'.' : u'?';
    return cells;
  };
  // The T's bar on the first rows, its stem below, the underline near the
  // bottom, white margins: a row out of interlace order would break these.
  EXPECT_EQ(row(0).mid(0, 30), QString(8, u'.') + QString(20, u'#') + "..");
  // The stem is 4 pixels wide and centred under the bar: 8 + (20 - 4) / 2 = 16. Row 4 begins the
  // second interlace pass and row 33 belongs to the last one, so the rows checked come from
  // different passes.
  EXPECT_EQ(row(4).mid(0, 30), QString(16, u'.') + "####" + QString(10, u'.'));
  EXPECT_EQ(row(33), QString(8, u'.') + QString(116, u'#') + QString(8, u'.'));
  for (int y : {29, 30, 31, 36, 37, 40}) EXPECT_EQ(row(y), QString(132, u'.')) << y;
}

// The program draws pixels written at build time; the GIF stays their source.
TEST_F(MainWindow, PicturesShownAreTheDecodedLogoAndIcon) {
  const QImage keyed = ColourKeyedGif(logoBytes());
  ASSERT_EQ(keyed.size(), QSize(132, 41));
  for (LogoPicture* logo : {Form1->Image1, AboutBox->ProgramIcon}) {
    // QImage's comparison counts a different format as a difference, so the picture is brought to
    // ARGB32 first.
    EXPECT_EQ(logo->picture().convertToFormat(QImage::Format_ARGB32), keyed);
  }
  QBuffer buffer;
  buffer.setData(ResourceFile("tavimo.ico"));
  const QImage icon = QImageReader(&buffer, "ico").read().convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(icon.size(), QSize(32, 32));
  // With 32 x 32 as the only size, the pixmap asked for below is the stored picture and not a
  // scaled one.
  EXPECT_EQ(Form1->windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)});
  EXPECT_EQ(Form1->windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32), icon);
}

TEST_F(MainWindow, LogoDrawsNoWhitePixel) {
  QImage ground(137, 41, QImage::Format_RGB32);
  ground.fill(Qt::red);
  QPainter painter(&ground);
  painter.drawImage(0, 0, Form1->Image1->picture());
  painter.end();
  int blue = 0;
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 137; ++x) {
      const QRgb pixel = ground.pixel(x, y);
      // White, or an edge blended with white, would fail here. The ground is 5 pixels wider than
      // the picture, and those columns simply stay red.
      ASSERT_TRUE(pixel == qRgb(255, 0, 0) || pixel == qRgb(0, 0, 0x99)) << x << ',' << y;
      blue += pixel == qRgb(0, 0, 0x99);
    }
  }
  // An empty picture would pass the loop above, so a fair amount of blue is required as well.
  EXPECT_GT(blue, 500);
  // On screen: the window colour shows through the white ground.
  const QImage shown = Form1->Image1->grab().toImage();
  // The point lies in the logo's left margin, which is white in the GIF.
  EXPECT_EQ(shown.pixelColor(2, 2), Form1->palette().color(QPalette::Window));
  EXPECT_EQ(Form1->Image1->geometry(), QRect(272, 0, 137, 41));
}

}  // namespace
