// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// What the desktop is told of the program's two windows, whatever the
// platform: the frame, what the user may do with the window, and what a task
// bar shows.
#pragma once

#include <QString>

class QWidget;

namespace platform {

// The main window: a title bar with the caption, the system menu, a
// minimise and a close box; moved, minimised and closed by the desktop,
// never resized, maximised or made full screen (a state the desktop imposes
// all the same is given back at once, and so is the size). Where the
// compositor leaves the frame to the program, the window draws a title bar
// of its own.
void UseFixedFrame(QWidget* window);

// A modal box (the error box): the desktop's frame for a dialog; where the
// compositor leaves the frame to the program, a title bar of its own with
// the caption and the close box, as the main window has. Where the desktop
// places a modal dialog over its owner (mutter on Wayland too), it is told
// the box is one; where hiding destroys its surface, the box leaves the
// screen first (PrepareToHide, at every hiding). On X11 it stays the active
// window and on top while it is shown, also where the window manager
// activates or raises a window the box blocks.
void UseDialogFrame(QWidget* box);

// Brings a shown window back above the program's other windows and makes it
// active: on X11 by the window manager's means; on Wayland, where a client
// may only ask for the focus (and sway only marks the window urgent), by
// showing it anew, which every compositor puts on top and focuses.
void BringToFront(QWidget* window);

// The About window: no frame, no entry in the task bar or the window
// switcher; hidden (closed) and minimised by the desktop's own means, never
// moved, resized or maximised by it.
void UseToolWindowFrame(QWidget* window);

// Keeps such a window off the task bar and the window switcher at every
// showing: called before the window is shown (before anything else that may
// show it, such as a change of its state) and after.
enum class ShowStep { Before, After };
void StayOffTaskBar(QWidget* window, ShowStep step);

// The About window's tie to the main window `owner`. On Wayland, where no
// hint keeps a window off the task bar and the compositor alone minimises,
// it is the owner's child (its transient parent, given before each showing
// makes its toplevel): off the task bars that leave children out, minimised
// and restored with the owner where the compositor does so for children,
// and kept above the owner where the compositor keeps children so.
// Elsewhere nothing: it stays unowned, so that the owner may cover it, and
// the hints of StayOffTaskBar keep it off the task bar.
void KeepWithOwner(QWidget* window, QWidget* owner);

// To be called just before the window is hidden: where hiding destroys its
// surface (Wayland), the window leaves the screen first, so that the
// compositor hands the keyboard on at once rather than after fading it out.
void PrepareToHide(QWidget* window);

// Shows the window, leaving the active window as it is (the window manager
// is told not to activate the new one).
void ShowWithoutActivating(QWidget* window);

// Whether the desktop holds the window minimised, also when the program has
// not heard of it yet: on X11 the window manager's state of the window on
// the server (it may hand the focus on to another window first); elsewhere
// the window's own state.
bool MinimisedByDesktop(QWidget* window);

// The text a task bar shows for the window, now and whenever its native
// window is made again.
void SetIconText(QWidget* window, const QString& text);

}  // namespace platform
