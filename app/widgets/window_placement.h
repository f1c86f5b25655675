// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Where the program's windows go on the screen: the main window at its
// designed place, kept on the screen; the About window centred at its first
// showing and kept on the monitor of the program's active window.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// The top-left corner that centres a window of the given size on the given
// screen or monitor: each coordinate (screen size - window size) div 2,
// raised to 0 when negative.
QPoint CentredPosition(const QRect& screen, const QSize& window);

// The position that keeps a window at the same offset from its monitor's
// top-left corner on another monitor, moved left or up so that it does not
// cross that monitor's right or bottom edge.
QPoint PositionOnMonitor(const QPoint& position, const QRect& from, const QRect& to, const QSize& window);

// The designed top-left corner of a window of the given frame size where the
// window fits on the screen; otherwise moved left and up just enough to fit,
// but never past the screen's top-left corner.
QPoint FittedPosition(const QPoint& designed, const QSize& frame, const QRect& screen);

// FittedPosition on the work area of the screen that holds the designed
// place (or the primary screen). At a fractional scale the window's size,
// place and frame are each rounded to whole device pixels: a pixel's slack
// on each side keeps the frame on the screen. None without a screen.
std::optional<QPoint> FittedOnItsScreen(const QPoint& designed, const QSize& frame);
