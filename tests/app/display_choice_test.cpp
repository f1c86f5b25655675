// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "display_choice.h"

namespace {

TEST(DisplayChoice, XWhereAnXServerAnswersWaylandAloneOtherwise) {
  const struct {
    DisplayEnvironment environment;
    const char* platform;
    const char* error;
  } cases[] = {
      // No choice of the user's: X11 where it answers, also beside Wayland (XWayland).
      {{"", ":0", "", true, false}, "xcb", ""},
      {{"", ":0", "wayland-0", true, true}, "xcb", ""},
      {{"", "", "wayland-0", false, true}, "wayland", ""},
      {{"", ":0", "wayland-0", false, true}, "wayland", ""},
      {{"", "", "", false, false}, "",
       "tavimo: no display to open the window on (DISPLAY or WAYLAND_DISPLAY is not set)"},
      {{"", ":139", "", false, false}, "", "tavimo: cannot open the display :139 (DISPLAY)"},
      {{"", ":139", "wayland-9", false, false}, "",
       "tavimo: cannot open the display :139 (DISPLAY), nor wayland-9 (WAYLAND_DISPLAY)"},
      // The user's choice stands; a display it needs is checked all the same.
      {{"xcb", ":0", "wayland-0", true, true}, "", ""},
      {{"xcb", "", "wayland-0", false, true}, "", "tavimo: no display to open the window on (DISPLAY is not set)"},
      {{"wayland", ":0", "wayland-0", true, true}, "", ""},
      {{"wayland", ":0", "wayland-9", true, false}, "", "tavimo: cannot open the display wayland-9 (WAYLAND_DISPLAY)"},
      {{"offscreen", "", "", false, false}, "", ""},
  };
  for (const auto& c : cases) {
    const DisplayChoice choice = ChooseDisplay(c.environment);
    const std::string what = "platform '" + c.environment.platform + "', DISPLAY '" + c.environment.display +
                             "', WAYLAND_DISPLAY '" + c.environment.waylandDisplay + "'";
    EXPECT_EQ(choice.platform, c.platform) << what;
    EXPECT_EQ(choice.error, c.error) << what;
  }
}

}  // namespace
