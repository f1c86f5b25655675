// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// What a window manager may do with a window, told it through the Motif
// hints that X11 window managers read: Qt always offers resizing there, so
// a fixed-size window got "Size", full screen and resize handles.
#pragma once

#include <QObject>
#include <cstdint>

class QWidget;

// The Motif hints' functions and decorations.
namespace MotifHints {
inline constexpr std::uint32_t kFunctionMove = 4, kFunctionMinimize = 8, kFunctionClose = 32;
inline constexpr std::uint32_t kDecorationBorder = 2, kDecorationTitle = 8, kDecorationMenu = 16,
                               kDecorationMinimize = 32;
}  // namespace MotifHints

// Writes the hints before every map of the window (Qt writes its own when
// the native window is made and when its flags change; X11 only), and
// turns a maximised or full-screen state back to the normal one (not on
// Windows, where only the start-up request maximises).
class WindowFunctions : public QObject {
 public:
  // functions and decorations: Motif bits; decorations 0 for a window
  // without a frame.
  WindowFunctions(QWidget* window, std::uint32_t functions, std::uint32_t decorations);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void write();
  QWidget* window_;
  std::uint32_t functions_, decorations_;
};
