// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// The platform layer and the clipboard reader on their own, and the windows
// built without start-up.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "clipboard_reader.h"
#include "gui_test_support.h"
#include "unit1.h"
#include "unit2.h"
#include "window_frame.h"

#if defined(TAVIMO_WITH_XCB)
#include <xcb/xcb.h>

#include <cstdlib>

#include "x11/x11_clipboard.h"
#endif

namespace {

// The windows need no start-up and no module variables: a main window and
// its About window of a test's own convert, show and hide as the program's.
TEST(WindowsAlone, ConvertAndShowWithoutStartUp) {
  ASSERT_EQ(Form1, nullptr);
  ASSERT_EQ(AboutBox, nullptr);
  {
    TForm1 window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    window.Edit4->setFocus(Qt::TabFocusReason);
    PressAndRelease('1');
    EXPECT_EQ(window.Edit2->text(), "0.0254000");
    EXPECT_EQ(window.Edit1->text(), "0.0010000");
    EXPECT_EQ(window.Edit3->text(), "25");

    TAboutBox about(&window);
    about.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&about));
    PressAndRelease(Qt::Key_Return);
    EXPECT_FALSE(about.isVisible());
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "the keys go back to the window it was shown from";
  }
  EXPECT_EQ(Form1, nullptr);
  EXPECT_EQ(AboutBox, nullptr);
}

#if defined(TAVIMO_WITH_XCB)

// A held key's repeated press queued during a read is at or before the
// read's end; the times wrap around after 2^32 ms.
TEST(X11Clipboard, PressesQueuedBehindARead) {
  const struct {
    std::uint32_t press, readEnded;
    bool queued;
  } cases[] = {
      {1000, 1000, true},  {999, 1000, true},           {1001, 1000, false},
      {5, 0xFFFFFFF0u, false}, {0xFFFFFFF0u, 5, true}, {0, 0x80000001u, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(x11::PressQueuedBehindRead(c.press, c.readEnded), c.queued) << c.press << " against " << c.readEnded;
  }
}

// WM_ICON_NAME of a native window, as an ICCCM task bar reads it.
std::string iconName(QWidget* window) {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11->connection();
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, static_cast<xcb_window_t>(window->winId()), XCB_ATOM_WM_ICON_NAME,
                       XCB_ATOM_STRING, 0, 64),
      nullptr);
  std::string name;
  if (reply) name.assign(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
  std::free(reply);
  return name;
}

// The icon text is written as the native window is made and when it
// changes, whatever other children the window has.
TEST(IconText, WrittenForTheNativeWindowBesideOtherChildren) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "X11's icon name";
  QWidget window;
  new QLabel(QStringLiteral("a child"), &window);
  platform::SetIconText(&window, QStringLiteral("first"));
  platform::SetIconText(&window, QStringLiteral("tavimo"));
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_EQ(iconName(&window), "tavimo");
  window.setWindowIconText(QStringLiteral("changed"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return iconName(&window) == "changed"; }, 2000));
}

#endif

#if defined(TAVIMO_CLIPBOARD_OWNER)
// Another program's text is read once per owner; a later call for fewer
// characters gets fewer, one for more reads the owner again.
TEST(ClipboardReader, TheTextReadOnceServesShorterAndLongerRequests) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "an X11 selection owner";
  QSignalSpy changed(QGuiApplication::clipboard(), &QClipboard::changed);
  QProcess owner;
  owner.start(TAVIMO_CLIPBOARD_OWNER, {"text", "123456789012345678"});
  ASSERT_TRUE(owner.waitForReadyRead(5000));
  ASSERT_EQ(owner.readLine().trimmed(), "ready");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !changed.isEmpty(); }, 5000)) << "Qt saw the new owner";
  ClipboardReader reader;
  EXPECT_EQ(reader.text(5), "12345");
  EXPECT_EQ(reader.text(3), "123");
  EXPECT_EQ(reader.text(15), "123456789012345");
  owner.kill();
  owner.waitForFinished();
}
#endif

}  // namespace
