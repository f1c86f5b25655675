// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <QAccessible>
#include <QScreen>

#include "gui_test_support.h"
#include "window_placement.h"

#if defined(TAVIMO_WITH_XCB)
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#endif

namespace {

// Shared steps for the tests that open the window by its menu action and put it away again. They
// look at the window through the globals AboutBox and Form1.
class AboutWindow : public ProgramTest {
 protected:
  // A failed ASSERT leaves only this helper, not the test that called it, which then goes on with
  // a window that may not be active.
  static void showByMenu() {
    Form1->N1->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
  }
  // Hiding must also hand the activation back, so this waits until the main window is the active
  // one.
  static void expectHiddenAndMainActive() {
    EXPECT_FALSE(AboutBox->isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form1));
  }
};

// Half of the space left over, rounded down and never left of or above the monitor: (1024 - 351) /
// 2 gives 336 and (768 - 217) / 2 gives 275. A monitor 340 wide would give a negative offset,
// which becomes 0. A monitor that begins at 1280 adds that to the result, 1616.
TEST(AboutWindowPlacement, CentringFormula) {
  const QSize window(351, 217);
  EXPECT_EQ(CentredPosition(QRect(0, 0, 1024, 768), window), QPoint(336, 275));
  EXPECT_EQ(CentredPosition(QRect(0, 0, 1280, 1024), window), QPoint(464, 403));
  EXPECT_EQ(CentredPosition(QRect(0, 0, 800, 600), window), QPoint(224, 191));
  EXPECT_EQ(CentredPosition(QRect(0, 0, 340, 200), window), QPoint(0, 0));
  EXPECT_EQ(CentredPosition(QRect(0, 0, 340, 768), window), QPoint(0, 275));
  EXPECT_EQ(CentredPosition(QRect(1280, 0, 1024, 768), window), QPoint(1616, 275));
  // Onto another monitor at the same offset, kept inside its right and bottom edges.
  EXPECT_EQ(PositionOnMonitor({100, 50}, {0, 0, 1280, 1024}, {1280, 0, 1024, 768}, window), QPoint(1380, 50));
  // The same offset would be (2280, 900). The right edge allows at most 1280 + 1024 - 351 = 1953
  // and the bottom edge 768 - 217 = 551.
  EXPECT_EQ(PositionOnMonitor({1000, 900}, {0, 0, 1280, 1024}, {1280, 0, 1024, 768}, window), QPoint(1953, 551));
}

// Start-up builds the About window after the main window's first paint, and
// before any input is handled, however early the input comes.
TEST(AboutWindowCreation, FollowsTheMainWindowsFirstPaint) {
  Startup startup;
  QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(316, 224));
  // sendEvent delivers at once, without running the event loop, so no paint can have come in
  // between when the next line looks.
  QApplication::sendEvent(Form1, &enter);
  EXPECT_EQ(AboutBox, nullptr) << "the main window goes to the screen first, wherever the pointer is";
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form1));
  // The wait runs the event loop, in which the window is built some time after the exposure; a
  // plain check here could come too early.
  ASSERT_TRUE(QTest::qWaitFor([] { return AboutBox != nullptr; }));
  EXPECT_FALSE(AboutBox->isVisible());
}

// Counts the events of one kind that reach a control, and how many of them
// found the About window built.
struct InputWatch : QObject {
  // An event filter sees the event before the control does. The watch therefore records whether
  // the window existed when the input arrived, not whether handling the input built it.
  InputWatch(QWidget* control, QEvent::Type type) : type(type) { control->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    // The comma makes both counts part of the condition; the comparison adds 1 or 0.
    if (event->type() == type) ++seen, seenWithAboutBox += AboutBox != nullptr;
    // False lets the event go on to the control, so the tests can also check its usual effect.
    return false;
  }
  QEvent::Type type;
  int seen = 0, seenWithAboutBox = 0;
};

// The last check shows that building the window on the way did not swallow the key or deliver it
// twice.
TEST(AboutWindowCreation, PrecedesTheFirstKey) {
  Startup startup;
  // The start-up alone must not have built the window yet, or the counts below would prove
  // nothing.
  ASSERT_EQ(AboutBox, nullptr);
  const InputWatch watch(Form1->Edit4, QEvent::KeyPress);
  QTest::keyClick(Form1->Edit4, Qt::Key_5);
  EXPECT_EQ(watch.seen, 1);
  EXPECT_EQ(watch.seenWithAboutBox, 1);
  EXPECT_EQ(Form1->Edit4->text(), "5");
}

TEST(AboutWindowCreation, PrecedesTheFirstClick) {
  Startup startup;
  ASSERT_EQ(AboutBox, nullptr);
  const InputWatch watch(Form1->MainMenu1, QEvent::MouseButtonPress);
  // The menu entry is no widget of its own, so the click goes to the menu bar, at the centre of
  // the rectangle the entry takes there.
  QTest::mouseClick(Form1->MainMenu1, Qt::LeftButton, {}, Form1->MainMenu1->actionGeometry(Form1->N1).center());
  EXPECT_EQ(watch.seen, 1);
  EXPECT_EQ(watch.seenWithAboutBox, 1);
  ASSERT_NE(AboutBox, nullptr);
  EXPECT_TRUE(AboutBox->isVisible()) << "the first click on \"?\" shows it";
}

TEST_F(AboutWindow, IsCreatedHiddenAndBorderless) {
  ASSERT_NE(AboutBox, nullptr);
  EXPECT_FALSE(AboutBox->isVisible());
  // Qt sets this attribute once a widget has its native window. Asking for winId() before this
  // line would create one and spoil the check.
  EXPECT_FALSE(AboutBox->testAttribute(Qt::WA_WState_Created)) << "no native window before the first showing";
  EXPECT_TRUE(AboutBox->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(AboutBox->size(), QSize(351, 217));
  EXPECT_EQ(AboutBox->windowTitle(), "Info");
}

// The places are relative to Panel1, which the loop checks to be the parent of each label. The
// line breaks in the captions are CR LF, and the comparison is exact, down to the run of spaces in
// Label4.
TEST_F(AboutWindow, ControlsAndTexts) {
  const struct {
    CaptionLabel* label;
    const char* caption;
    QPoint place;
    int pixelSize;
    bool bold;
  } labels[] = {
      {AboutBox->ProductName, "Produktname", {16, 8}, 13, false},
      {AboutBox->Copyright, "Copyright", {16, 48}, 13, false},
      {AboutBox->Label1, "Tavimo\r\nFREEWARE", {208, 8}, 13, false},
      {AboutBox->Label3, "Tavimo-Team\r\nAugust 2001", {208, 48}, 13, false},
      {AboutBox->Label4, "Bei Fragen und Anregungen:       tavimo@example.org", {16, 88}, 13, false},
      {AboutBox->Label5, "Downloaded from tavimo.example.org", {40, 152}, 16, true},
  };
  for (const auto& l : labels) {
    EXPECT_EQ(l.label->caption(), l.caption);
    EXPECT_EQ(l.label->parent(), AboutBox->Panel1);
    EXPECT_EQ(l.label->pos(), l.place) << l.caption;
    EXPECT_EQ(l.label->font().pixelSize(), l.pixelSize) << l.caption;
    EXPECT_EQ(l.label->font().bold(), l.bold) << l.caption;
  }
  // The height is measured in the label's own font, so it holds whatever line height the font has
  // on the machine.
  EXPECT_EQ(AboutBox->Label1->height(), 2 * AboutBox->Label1->fontMetrics().height()) << "two lines";
  EXPECT_EQ(AboutBox->Panel1->geometry(), QRect(8, 8, 337, 177));
  EXPECT_EQ(AboutBox->ProgramIcon->geometry(), QRect(96, 112, 132, 41));
  EXPECT_EQ(AboutBox->OKButton->geometry(), QRect(136, 192, 81, 25));
  EXPECT_EQ(AboutBox->OKButton->text(), "OK");
  EXPECT_TRUE(AboutBox->OKButton->isDefault());
}

TEST_F(AboutWindow, ShowsCentredHidesOnOkAndComesBackAtItsPlace) {
  showByMenu();
  // The whole screen counts, not the area that task bars leave free.
  const QPoint centred = CentredPosition(QGuiApplication::primaryScreen()->geometry(), QSize(351, 217));
  EXPECT_EQ(AboutBox->pos(), centred);
  EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton);
  QTest::mouseClick(AboutBox->OKButton, Qt::LeftButton);
  expectHiddenAndMainActive();
  // The window is hidden at this point. The second showing must keep this place, which differs
  // from the centred one and so tells the two apart.
  AboutBox->move(40, 30);  // wherever it was last, it is not centred again
  showByMenu();
  EXPECT_EQ(AboutBox->pos(), QPoint(40, 30));
}

TEST_F(AboutWindow, ShowingAVisibleWindowOnlyActivatesIt) {
  showByMenu();
  const QPoint place = AboutBox->pos();
  // This puts the main window in front without hiding the other, so the second menu call finds the
  // About window visible but inactive.
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  EXPECT_TRUE(AboutBox->isVisible()) << "not modal: the main window is usable";
  showByMenu();
  EXPECT_EQ(AboutBox->pos(), place);
  int aboutWindows = 0;
  // topLevelWidgets() lists hidden windows too, so a second About window would be counted even if
  // it never came to the screen.
  for (QWidget* window : QApplication::topLevelWidgets()) aboutWindows += dynamic_cast<TAboutBox*>(window) != nullptr;
  EXPECT_EQ(aboutWindows, 1);
}

// Escape and Return with Shift or Ctrl must leave the window open. Return, Space and the keypad's
// Enter each close it, so it has to be shown again before the next of them is tried.
TEST_F(AboutWindow, KeysWhileActive) {
  showByMenu();
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Escape);
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Return, Qt::ShiftModifier);
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(AboutBox->isVisible());
  // Tab comes back to the button: the panel is reached by the arrow keys, as the next test shows,
  // not by Tab.
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton);
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Return);
  expectHiddenAndMainActive();
  showByMenu();
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Space);
  expectHiddenAndMainActive();
  showByMenu();
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Enter, Qt::KeypadModifier);
  expectHiddenAndMainActive();
}

// keyClick sends the key to the widget it is given, whether or not that has the focus. The focus
// checks in between make sure that the keys go where a user's would.
TEST_F(AboutWindow, ArrowKeysMoveTheFocusWhichIsRemembered) {
  showByMenu();
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Right);
  ASSERT_EQ(QApplication::focusWidget(), AboutBox->Panel1);
  // Return works from the panel as well as from the button, while Space, further down, acts only
  // on the button.
  QTest::keyClick(AboutBox->Panel1, Qt::Key_Return);
  expectHiddenAndMainActive();
  showByMenu();
  // Hiding and showing again keeps the focus on the panel instead of starting over at the button.
  EXPECT_EQ(QApplication::focusWidget(), AboutBox->Panel1);
  QTest::keyClick(AboutBox->Panel1, Qt::Key_Space);
  EXPECT_TRUE(AboutBox->isVisible()) << "Space on the panel does nothing";
  QTest::keyClick(AboutBox->Panel1, Qt::Key_Down);
  EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton);
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Up);
  QTest::keyClick(AboutBox->Panel1, Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton) << "Shift+Tab goes to OK";
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Enter);
  expectHiddenAndMainActive();
}

TEST_F(AboutWindow, ClicksLeaveTheFocusWhereItWasAndThePanelShowsItsFocus) {
  showByMenu();
  // A label, the logo, the bare panel and another label: the point (3, 3) is counted from the
  // corner of each target, which on the panel lies just inside its groove, two pixels wide.
  QWidget* clicked[] = {AboutBox->Label4, AboutBox->ProgramIcon, AboutBox->Panel1, AboutBox->ProductName};
  for (QWidget* target : clicked) {
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(QApplication::focusWidget(), AboutBox->OKButton) << "a click on " << target->metaObject()->className();
  }
  // Taken while the button still has the focus, as the picture to compare with once the panel has
  // it.
  const QImage unfocused = AboutBox->Panel1->grab().toImage();
  QTest::keyClick(AboutBox->OKButton, Qt::Key_Left);
  ASSERT_EQ(QApplication::focusWidget(), AboutBox->Panel1);
  for (QWidget* target : clicked) QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(3, 3));
  EXPECT_EQ(QApplication::focusWidget(), AboutBox->Panel1) << "clicks do not take the focus back to OK";
  const QImage focused = AboutBox->Panel1->grab().toImage();
  EXPECT_NE(focused, unfocused) << "the panel shows that it has the focus";
  // The mark lies inside the groove, which stays as it was.
  EXPECT_EQ(focused.copy(0, 0, focused.width(), 2), unfocused.copy(0, 0, unfocused.width(), 2));
  QTest::keyClick(AboutBox->Panel1, Qt::Key_Space);
  EXPECT_TRUE(AboutBox->isVisible());
}

TEST_F(AboutWindow, EveryWindowHasTheProgramsIcon) {
  // This comes first because two null icons would have equal keys as well.
  ASSERT_FALSE(QApplication::windowIcon().isNull());
  for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(AboutBox)}) {
    // Equal cache keys mean the same icon, not just one that looks alike.
    EXPECT_EQ(window->windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
  }
}

TEST_F(AboutWindow, ScreenReadersNameItsControls) {
  const struct {
    QWidget* control;
    const char* name;
  } named[] = {{AboutBox->OKButton, "OK"}, {AboutBox->Panel1, "Produktinformation"}, {AboutBox->ProgramIcon, "Tavimo"}};
  for (const auto& n : named) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(n.control);
    // Must stop the test when it fails, since the next line uses the pointer.
    ASSERT_NE(accessible, nullptr) << n.name;
    EXPECT_EQ(accessible->text(QAccessible::Name), n.name);
  }
}

// Minimised and restored with the About window shown: the keys go back to
// the window that had them, into the control that had the focus there.
TEST_F(AboutWindow, RestoringGivesTheKeysBackWhereTheyWere) {
  showByMenu();
  const QPoint place = AboutBox->pos();
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  // Edit2 is chosen so that the end of the test can tell the remembered field from a focus set
  // afresh.
  Form1->Edit2->setFocus(Qt::MouseFocusReason);
  Form1->setWindowState(Qt::WindowMinimized);
  // No wait comes before this check: the About window has to be hidden by the time setWindowState
  // returns.
  ASSERT_FALSE(AboutBox->isVisible());
  Form1->setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  QTest::qWait(100);  // an activation of the About window would come by now
  EXPECT_TRUE(Form1->isActiveWindow());
  EXPECT_EQ(QApplication::focusWidget(), Form1->Edit2);
  EXPECT_TRUE(AboutBox->isVisible());
  EXPECT_EQ(AboutBox->pos(), place);
}

// A window manager hands the focus to the About window as it minimises the
// main window, at times before the program hears of the minimise: that
// activation, which the program did not ask for, is not the user's.
TEST_F(AboutWindow, AFocusHandedOnAsTheMainWindowIsMinimisedIsNotTheUsers) {
  showByMenu();
  Form1->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  Form1->Edit2->setFocus(Qt::MouseFocusReason);
  QTest::qWait(300);  // the main window's activation has lasted
  // Here the test plays the part of the window manager: the activation comes without a menu call,
  // and the minimise follows as soon as it has arrived.
  AboutBox->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
  Form1->setWindowState(Qt::WindowMinimized);
  ASSERT_FALSE(AboutBox->isVisible());
  // Gives late focus and state events time to arrive while the window is minimised, so that they
  // cannot mix with those of the restoring.
  QTest::qWait(300);
  Form1->setWindowState(Qt::WindowNoState);
  ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
  QTest::qWait(100);  // an activation of the About window would come by now
  EXPECT_TRUE(Form1->isActiveWindow());
  EXPECT_EQ(QApplication::focusWidget(), Form1->Edit2);
}

// When the About window was the active one, the program activates it again.
TEST_F(AboutWindow, RestoringActivatesItWhenItWasTheActiveOne) {
  showByMenu();
  ASSERT_TRUE(QTest::qWaitForWindowActive(AboutBox));
  // With the focus on the panel instead of the button, the last check shows that the focus was
  // kept and not just set to the default button.
  AboutBox->Panel1->setFocus(Qt::OtherFocusReason);
  Form1->setWindowState(Qt::WindowMinimized);
  ASSERT_FALSE(AboutBox->isVisible());
  // The hidden window has lost the keys: nothing is active now.
  ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, 3000));
  Form1->setWindowState(Qt::WindowNoState);
  EXPECT_TRUE(QTest::qWaitForWindowActive(AboutBox));
  QTest::qWait(100);  // an activation of the main window would come by now
  EXPECT_TRUE(AboutBox->isActiveWindow());
  EXPECT_EQ(QApplication::focusWidget(), AboutBox->Panel1);
}

TEST_F(AboutWindow, ACloseRequestHidesIt) {
  showByMenu();
  // close() returns false when the window refuses the close event. The window hides all the same
  // and is not destroyed, so it can be shown again below.
  EXPECT_FALSE(AboutBox->close()) << "the close action is hide";
  expectHiddenAndMainActive();
  showByMenu();
  EXPECT_TRUE(AboutBox->isVisible());
}

// No wait stands between the steps: the About window must follow the main window within the
// setWindowState calls themselves, and come back at its old place.
TEST_F(AboutWindow, MinimisingTheMainWindowTakesItAlong) {
  showByMenu();
  const QPoint place = AboutBox->pos();
  Form1->setWindowState(Qt::WindowMinimized);
  EXPECT_FALSE(AboutBox->isVisible());
  Form1->setWindowState(Qt::WindowNoState);
  EXPECT_TRUE(AboutBox->isVisible());
  EXPECT_EQ(AboutBox->pos(), place);
}

TEST_F(AboutWindow, BeendenEndsTheProgramWhileItIsShown) {
  showByMenu();
  // The action has to run inside exec(), because a request to quit made before the loop starts has
  // no effect. The zero timer fires once the loop runs.
  QTimer::singleShot(0, [] { Form1->Beenden1->trigger(); });
  // If the program does not end by itself, this ends it with 1 after five seconds, so that the
  // test fails instead of hanging.
  QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });
  EXPECT_EQ(QApplication::exec(), 0);
}

TEST_F(AboutWindow, PanelPaintsAnEtchedGrooveAndTheLogoIsKeyed) {
  showByMenu();
  const QImage panel = AboutBox->Panel1->grab().toImage();
  const QPalette palette = AboutBox->Panel1->palette();
  // The expected colours come from the panel's own palette, so the test holds under any colour
  // scheme.
  const QRgb shadow = palette.color(QPalette::Dark).rgb(), highlight = palette.color(QPalette::Light).rgb(),
             face = palette.color(QPalette::Window).rgb();
  const int right = panel.width() - 1, bottom = panel.height() - 1;
  // The groove is two lines wide: the outer one is dark at the top and left and light at the
  // bottom and right, the inner one the other way round. The points lie 10 pixels along each edge,
  // clear of the corners.
  EXPECT_EQ(panel.pixel(10, 0), shadow);
  EXPECT_EQ(panel.pixel(0, 10), shadow);
  EXPECT_EQ(panel.pixel(10, bottom), highlight);
  EXPECT_EQ(panel.pixel(right, 10), highlight);
  EXPECT_EQ(panel.pixel(10, 1), highlight);
  EXPECT_EQ(panel.pixel(1, 10), highlight);
  EXPECT_EQ(panel.pixel(10, bottom - 1), shadow);
  EXPECT_EQ(panel.pixel(right - 1, 10), shadow);
  EXPECT_EQ(panel.pixel(5, 100), face);
  // The logo's white ground shows the panel's face.
  EXPECT_EQ(panel.pixel(96 + 1, 112 + 40), face);
  // The logo begins at (96, 112) and is 41 high, so the offsets 40 and 1 are its last and second
  // rows, near two of its corners.
  EXPECT_EQ(panel.pixel(96 + 1, 112 + 1), face);

  // A picture is saved only where this variable names a folder; the checks above do not depend on
  // it.
  const QString directory = QString::fromLocal8Bit(qgetenv("TAVIMO_SCREENSHOT_DIR"));
  if (!directory.isEmpty()) {
    AboutBox->move(Form1->pos() + QPoint(40, 20));
    QTest::qWait(100);
    const QImage shot = Form1->screen()->grabWindow(0).toImage();
    // The cut begins 10 pixels outside the main window's corner. The About window thus lies at
    // (50, 30) in the picture and ends at (401, 247), inside the 440 by 270.
    shot.copy(QRect(Form1->pos() - QPoint(10, 10), QSize(440, 270))).save(directory + "/about_box.png");
  }
}

#if defined(TAVIMO_WITH_XCB)
TEST_F(AboutWindow, AsksToBeLeftOffTheTaskBarAtEveryShowing) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr);
  xcb_connection_t* connection = x11->connection();
  auto atom = [connection](const char* name) {
    // The 0 lets the server create the atom if it does not exist yet. The reply belongs to the
    // caller, who must free it.
    auto* reply = xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, strlen(name), name), nullptr);
    const xcb_atom_t result = reply->atom;
    free(reply);
    return result;
  };
  auto skipsTaskBar = [&] {
    // The length 64 counts units of four bytes, so up to 64 atoms are read.
    auto* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, AboutBox->winId(), atom("_NET_WM_STATE"), XCB_ATOM_ATOM, 0, 64), nullptr);
    bool found = false;
    const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
    // The value's length is in bytes and an atom takes four of them.
    for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i) found |= atoms[i] == atom("_NET_WM_STATE_SKIP_TASKBAR");
    free(reply);
    return found;
  };
  // Twice, because a window manager removes this property when a window is withdrawn; a request
  // made only at the first showing would be lost at the second.
  for (int showing = 0; showing < 2; ++showing) {
    showByMenu();
    EXPECT_TRUE(skipsTaskBar()) << "showing " << showing;
    AboutBox->OKButton->click();
  }
}
#endif

}  // namespace
