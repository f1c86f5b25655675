// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QtGlobal>
#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "display_choice.h"
#include "platform_failure.h"

namespace {

// Displays that answer in these cases: X on ":0" (with its screen 1
// missing, ":8" with 8-bit colour, ":9" without XFIXES, ":3" silent) and
// Wayland on "wayland-0" in /run/user/1 ("wayland-3" silent).
struct FakeDisplays {
  // Each probe writes down what it was asked before it answers, so a test can check which displays
  // were tried and in what order.
  std::vector<std::string> tried;
  // The probes keep a pointer to this object, so it has to outlive them.
  DisplayProbes probes() {
    return {
        [this](const std::string& display, int screen) {
          tried.push_back("x " + display);
          if (display == ":3") return DisplayAnswer::Silent;
          if (display == ":8") return DisplayAnswer::TooFewColours;
          if (display == ":9") return DisplayAnswer::NoXFixes;
          // Tests for the beginning only, so that :0, :0.0 and :0.1 all get as far as the check of
          // the screen.
          if (display.rfind(":0", 0) != 0) return DisplayAnswer::CannotOpen;
          return screen == 0 ? DisplayAnswer::Answers : DisplayAnswer::NoSuchScreen;
        },
        [this](const std::string& path) {
          tried.push_back("wayland " + path);
          if (path == "/run/user/1/wayland-3") return DisplayAnswer::Silent;
          // The probe compares the whole path, so the joining of the runtime folder and the
          // socket's name is tested along with the choice.
          return path == "/run/user/1/wayland-0" ? DisplayAnswer::Answers : DisplayAnswer::CannotOpen;
        },
    };
  }
};

// Exactly one of platform and error is set in the cases below: an empty platform goes with a
// failure, an empty error with success. The strings are only borrowed, so one built in the list
// itself lives just until the call of expectChoices ends.
struct Case {
  DisplayEnvironment environment;
  const char* platform;
  const char* error;
};

// Each case gets displays of its own. The whole environment goes into the failure message, since
// the line number would be the same for every case.
void expectChoices(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    FakeDisplays displays;
    const DisplayChoice choice = ChooseDisplay(c.environment, displays.probes());
    const std::string what = "platform '" + c.environment.platform + "', DISPLAY '" + c.environment.display +
                             "', WAYLAND_DISPLAY '" + c.environment.waylandDisplay + "', XDG_RUNTIME_DIR '" +
                             c.environment.runtimeDir + "'";
    EXPECT_EQ(choice.platform, c.platform) << what;
    EXPECT_EQ(choice.error, c.error) << what;
  }
}

// The runtime folder in which the Wayland probe has a display that answers; /run/user/2 in the
// cases below is one where it has none.
const std::string run = "/run/user/1";

// An empty variable counts as one that is not set. The error tells the two failures apart: nothing
// to try at all, or a name that was tried and could not be opened, and then it gives the name with
// its variable.
TEST(DisplayChoice, XWhereAnXServerAnswersWaylandAloneOtherwise) {
  expectChoices({
      // No choice of the user's: X11 where it answers, also beside Wayland (XWayland).
      {{"", ":0", "", run}, "xcb", ""},
      {{"", ":0", "wayland-0", run}, "xcb", ""},
      {{"", "", "wayland-0", run}, "wayland", ""},
      {{"", ":1", "wayland-0", run}, "wayland", ""},
      {{"", "", "", run}, "", "tavimo: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set)"},
      {{"", ":139", "", run}, "", "tavimo: cannot open the display :139 (DISPLAY)"},
      {{"", ":139", "wayland-9", run}, "",
       "tavimo: cannot open the display :139 (DISPLAY), nor wayland-9 (WAYLAND_DISPLAY)"},
      // The user's choice stands; a display it needs is checked all the same.
      {{"xcb", ":0", "wayland-0", run}, "xcb", ""},
      {{"xcb", "", "wayland-0", run}, "", "tavimo: no display to open the window on (DISPLAY is not set)"},
      {{"wayland", ":0", "wayland-0", run}, "wayland", ""},
      {{"wayland", ":0", "wayland-9", run}, "", "tavimo: cannot open the display wayland-9 (WAYLAND_DISPLAY)"},
      {{"offscreen", "", "", run}, "offscreen", ""},
  });
}

// An entry is recognised whatever its case and with its options, but comes back as the user wrote
// it. Entries that fail are dropped from the front: with :7 out of reach, "xcb;offscreen;wayland"
// becomes "offscreen;wayland". Where an unknown plug-in comes first, the whole list is passed on.
TEST(DisplayChoice, APlatformListIsTriedInItsOrderWithQtsSpellings) {
  expectChoices({
      {{"wayland;xcb", ":0", "", "/run/user/2"}, "xcb", ""},  // Wayland's default socket is not there
      {{"wayland;xcb", ":0", "", ""}, "xcb", ""},
      {{"wayland;xcb", ":0", "", run + "/x"}, "xcb", ""},
      {{"wayland;xcb", ":0", "wayland-0", run}, "wayland", ""},
      {{"xcb;wayland", "", "", run + "/x"}, "",
       "tavimo: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set)"},
      {{"xcb;wayland", ":5", "", "/run/user/2"}, "", "tavimo: cannot open the display :5 (DISPLAY)"},
      {{"xcb;wayland", ":5", "", run}, "wayland", ""},
      // Qt's default socket when WAYLAND_DISPLAY is not set.
      {{"wayland", "", "", run}, "wayland", ""},
      {{"xcb:nomitshm", ":0", "", run}, "xcb:nomitshm", ""},
      {{"xcb:nomitshm", "", "", run}, "", "tavimo: no display to open the window on (DISPLAY is not set)"},
      {{"XCB", ":0", "", run}, "XCB", ""},
      {{"XCB", "", "", run}, "", "tavimo: no display to open the window on (DISPLAY is not set)"},
      {{";:xcb;", ":0", "", run}, ":xcb", ""},
      {{"Wayland-EGL", "", "wayland-0", run}, "Wayland-EGL", ""},
      // A plug-in other than X11 and Wayland is Qt's to try, with what follows it.
      {{"xcb;offscreen;wayland", ":7", "", run}, "offscreen;wayland", ""},
      {{"eglfs", "", "", run}, "eglfs", ""},
      {{"foo;xcb", ":0", "", run}, "foo;xcb", ""},
      {{";;", ":0", "", run}, "", "tavimo: QT_QPA_PLATFORM names no platform (;;)"},
  });
}

// A display that opens but does not suit gets a message of its own, yet still gives way to the
// next entry in the list. A runtime folder that is not an absolute path is treated as not set.
TEST(DisplayChoice, SaysWhatIsWrongWithADisplayThatAnswers) {
  expectChoices({
      {{"", ":0.1", "", run}, "", "tavimo: the display :0.1 (DISPLAY) has no screen 1"},
      {{"", ":8", "", run}, "",
       "tavimo: the display :8 (DISPLAY) has fewer colours than the window needs (15-bit true colour)"},
      {{"", ":9", "", run}, "", "tavimo: the display :9 (DISPLAY) lacks the XFIXES extension"},
      {{"xcb;wayland", ":0.1", "wayland-0", run}, "wayland", ""},
      {{"", "", "wayland-0", ""}, "",
       "tavimo: cannot open the display wayland-0 (WAYLAND_DISPLAY; XDG_RUNTIME_DIR is not set)"},
      {{"", "", "wayland-0", "relative"}, "",
       "tavimo: cannot open the display wayland-0 (WAYLAND_DISPLAY; XDG_RUNTIME_DIR is not set)"},
      {{"", "", "/run/user/1/wayland-0", ""}, "wayland", ""},  // an absolute name needs no runtime directory
      {{"", "", std::string(120, 'w'), run}, "", ("tavimo: cannot open the display " + std::string(57, 'w') +
                                                  "... (WAYLAND_DISPLAY)").c_str()},
  });
}

// 4294967447 is 2^32 + 151 and would wrap round to display 151 in 32 bits; 2147483647 is the
// largest number still tried. With a host, the display is a TCP port counted from 6000, so 59535
// reaches the last port, 65535, and 59536 is out of range.
TEST(DisplayChoice, ADisplayNumberOutOfRangeIsNotTried) {
  expectChoices({
      {{"", ":4294967447", "", run}, "", "tavimo: the display number of :4294967447 (DISPLAY) is out of range"},
      {{"", ":2147483648", "", run}, "", "tavimo: the display number of :2147483648 (DISPLAY) is out of range"},
      {{"", ":-1", "", run}, "", "tavimo: the display number of :-1 (DISPLAY) is out of range"},
      {{"", ":0.4294967296", "", run}, "", "tavimo: the display number of :0.4294967296 (DISPLAY) is out of range"},
      {{"", "localhost:59536", "", run}, "",
       "tavimo: the display number of localhost:59536 (DISPLAY) is out of range"},
      {{"", "localhost:59535", "", run}, "", "tavimo: cannot open the display localhost:59535 (DISPLAY)"},
      {{"", ":2147483647", "", run}, "", "tavimo: cannot open the display :2147483647 (DISPLAY)"},
      {{"", "unix:0", "", run}, "", "tavimo: cannot open the display unix:0 (DISPLAY)"},
      {{"", ":0.0", "", run}, "xcb", ""},
  });
}

// The port limit holds for a host only, so unix:70000 is in range and host:70000 is not. Twenty
// digits are still a valid name, just out of range. A name without a screen, or one that cannot be
// read, gives screen 0.
TEST(DisplayChoice, XDisplayNamesAreReadAsTheXLibrariesReadThem) {
  const struct {
    const char* name;
    bool valid, inRange;
    int screen;
  } cases[] = {
      {":0", true, true, 0},          {":12.3", true, true, 3},          {"host:5", true, true, 0},
      {"unix:70000", true, true, 0},  {"host:70000", true, false, 0},    {"tcp/host:1.2", true, true, 2},
      {":+3", true, true, 0},         {":x", false, true, 0},            {"0", false, false, 0},
      {":1.", false, true, 0},        {":1x", false, true, 0},           {"host::0", true, true, 0},
      {":99999999999999999999", true, false, 0},
  };
  for (const auto& c : cases) {
    const XDisplayName name = ReadXDisplayName(c.name);
    EXPECT_EQ(name.valid, c.valid) << c.name;
    // For a name that is not valid this field has no meaning, so the value in the table is not
    // compared.
    if (name.valid) EXPECT_EQ(name.inRange, c.inRange) << c.name;
    EXPECT_EQ(name.screen, c.screen) << c.name;
  }
}

// The limit is 60 characters after escaping. 56 letters and two line feeds take 56 + 4 = 60 and
// fit; a third makes 62, so the text is cut to make room for the dots, and cut at 56 because the
// 57th character would be half an escape.
TEST(DisplayChoice, ErrorLinesShowTheEnvironmentShortAndEscaped) {
  const struct {
    std::string text, shown;
  } cases[] = {
      {":0", ":0"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {"\x1b[2J\x1b]0;title\x07", "\\e[2J\\e]0;title\\x07"},
      {"back\\slash", "back\\\\slash"},
      {"\xc2\x9b" "31m", "\\xC2\\x9B31m"},  // C1 controls hide in UTF-8 too
      {std::string(10000, '9'), std::string(57, '9') + "..."},
      {std::string(56, 'a') + "\n\n", std::string(56, 'a') + "\\n\\n"},
      {std::string(56, 'a') + "\n\n\n", std::string(56, 'a') + "..."},  // an escape is never cut in half
  };
  for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.text;
  FakeDisplays displays;
  // The same shortening has to reach the error line itself: the escape sequence lies behind the
  // cut and does not show.
  const DisplayChoice choice = ChooseDisplay({"", std::string(10000, ':') + "\x1b[31m", "", run}, displays.probes());
  EXPECT_EQ(choice.error, "tavimo: cannot open the display " + std::string(57, ':') + "... (DISPLAY)");
}

// Only the first line of Qt's text is kept. The general text about plug-ins says nothing useful,
// so it becomes "no such plug-in" or, when the flag is false, nothing.
TEST(DisplayChoice, QtsFatalTextBecomesTheEndOfTheLine) {
  EXPECT_EQ(PlatformFailure::Reason("Could not find DRM device!", false), "Could not find DRM device!");
  EXPECT_EQ(PlatformFailure::Reason("Cannot create window: no screens available\nmore", false),
            "Cannot create window: no screens available");
  const std::string general =
      "This application failed to start because no Qt platform plugin could be initialized. "
      "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: xcb.\n";
  EXPECT_EQ(PlatformFailure::Reason(general, true), "no such plug-in");
  EXPECT_EQ(PlatformFailure::Reason(general, true, "qt6-wayland"), "no such plug-in (it comes with the package qt6-wayland)");
  EXPECT_EQ(PluginPackageOf("wayland;xcb"), "qt6-wayland");
  EXPECT_EQ(PluginPackageOf("wayland-egl"), "qt6-wayland");
  // The package is looked up for the first entry of the list only.
  EXPECT_EQ(PluginPackageOf("xcb;wayland"), "");
  EXPECT_EQ(PlatformFailure::Reason(general, false), "");
}

TEST(DisplayChoice, TheLineForSilenceNamesTheDisplayTried) {
  FakeDisplays displays;
  const DisplayChoice choice = ChooseDisplay({"wayland;xcb", ":0", "wayland-9", run}, displays.probes());
  // The order of the list decides, not the order of the variables, and the Wayland name has become
  // a full path before it is probed.
  EXPECT_EQ(displays.tried, (std::vector<std::string>{"wayland /run/user/1/wayland-9", "x :0"}));
  // Both lines are ready along with the choice and name the display that was chosen, not the one
  // that failed before it.
  EXPECT_EQ(choice.silentLine, "tavimo: the display :0 (DISPLAY) does not answer");
  EXPECT_EQ(choice.failureLine, "tavimo: cannot start on the display :0 (DISPLAY)");
}

// A display that does not answer passes to the next entry, in either
// order and whether the list is the user's or the environment's; when all
// fail, the line names every display tried.
TEST(DisplayChoice, ASilentDisplayPassesToTheNext) {
  // In the last case X is the silent one and Wayland cannot be opened: the display that cannot be
  // opened is named first, whatever the order of trying. Two silent ones keep the order of the
  // list.
  expectChoices({
      {{"xcb;wayland", ":3", "wayland-0", run}, "wayland", ""},
      {{"", ":3", "wayland-0", run}, "wayland", ""},
      {{"wayland;xcb", ":0", "wayland-3", run}, "xcb", ""},
      {{"xcb;wayland", ":3", "wayland-3", run}, "",
       "tavimo: the display :3 (DISPLAY) does not answer; the display wayland-3 (WAYLAND_DISPLAY) does not answer"},
      {{"", ":3", "wayland-7", run}, "",
       "tavimo: cannot open the display wayland-7 (WAYLAND_DISPLAY); the display :3 (DISPLAY) does not answer"},
  });
}

// A socket's path fits sockaddr_un's 108 bytes with its terminating NUL.
TEST(WaylandSocketPath, RelativeNamesUnderTheRuntimeFolderWithinTheSocketPathLimit) {
  const std::string folder = "/run/user/1";
  // The folder has 11 bytes, which leaves 95 for the name. One more makes 108 without the NUL, and
  // the path comes back empty, as it does for a relative name without an absolute folder.
  const std::string fits(107 - folder.size() - 1, 'w');  // folder + "/" + name: 107 bytes
  const struct {
    std::string name, runtimeDir, path;
  } cases[] = {
      {"", folder, "/run/user/1/wayland-0"},
      {"wayland-1", folder, "/run/user/1/wayland-1"},
      {"/tmp/w", "", "/tmp/w"},
      {"wayland-1", "", ""},
      {"wayland-1", "run/user/1", ""},
      {fits, folder, folder + "/" + fits},
      {fits + "w", folder, ""},
      {"/" + std::string(106, 'p'), "", "/" + std::string(106, 'p')},
      {"/" + std::string(107, 'p'), "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WaylandSocketPath(c.name, c.runtimeDir), c.path) << c.name.size() << " bytes: " << c.name;
  }
}

// Qt may log from its event reader thread while start-up holds the
// messages back: every message is held, and goes out once.
TEST(PlatformFailure, HoldsMessagesFromSeveralThreads) {
  // Static, because a message handler is a plain function pointer and the lambda for it can
  // capture nothing; atomic, because messages may come from several threads.
  static std::atomic<int> delivered{0};
  // Has to be in place before the watch begins, so that the messages let go later arrive here and
  // are counted.
  const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {
    delivered.fetch_add(1);
  });
  PlatformFailure::watch("test");
  constexpr int kThreads = 8, kMessages = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([] {
      for (int i = 0; i < kMessages; ++i) qWarning("held %d", i);
    });
  }
  // All threads must be done before the count is read; otherwise a zero could just mean that
  // nothing had been logged yet.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(delivered.load(), 0) << "held while watching";
  PlatformFailure::release();
  // 8 threads with 2000 messages each make 16000: fewer would mean lost messages, more would mean
  // some sent twice.
  EXPECT_EQ(delivered.load(), kThreads * kMessages);
  // The handler holds for the whole process, so the earlier one is put back for the tests that
  // follow.
  qInstallMessageHandler(before);
}

}  // namespace
