// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// What the program's X events pass through before Qt's event reader thread
// takes them: the event reading functions of libxcb, defined again in the
// program (the dynamic linker finds the program's own first) and calling
// libxcb's. There each event is looked at once, in the order the server sent
// them:
//
// - Qt's reader ends for good at a ClientMessage of type
//   _QT_CLOSE_CONNECTION from any window, and any client can send one. Only
//   the one the program itself sent (Qt does at its end, to a window it has
//   just made) passes; others are dropped.
// - Qt takes the times of events as its clock, also those another client
//   wrote (sent events, the time of a selection request, _XEMBED and
//   WM_TAKE_FOCUS messages), and owns a selection only at its clock's time:
//   a time ahead of the server's makes every copy fail until the server
//   catches up. Such a time is cut back to the latest the server itself
//   stamped on an event.
// - A held key repeats as a release followed at once by a press of the same
//   key with the same time. Qt looks for that press only among the events
//   it has already taken; here the event after a release is read before
//   Qt gets the release (the server makes a repeat's press together with
//   its release: it has come when the server has answered one request
//   more), and the verdict kept for ReleaseRepeats.
// - Qt merges a window's ConfigureNotify events waiting in its queue into
//   the last one, which may be a window manager's sent copy: whether the
//   server itself changed the window's size is counted here, for
//   ServerResizes.
#pragma once

#include <cstdint>

namespace x11 {

#if defined(TAVIMO_WITH_XCB)
// Whether the key release of this X key code and time was followed at once
// by a press of the same key with the same time: auto-repeat. False for a
// release that did not come from the X server.
bool ReleaseRepeats(std::uint32_t keycode, std::uint32_t time);

// How often the X server has changed the window's size, as its own
// ConfigureNotify events told (sent copies not counted).
std::uint32_t ServerResizes(std::uint32_t window);
#else
inline bool ReleaseRepeats(std::uint32_t, std::uint32_t) { return false; }
inline std::uint32_t ServerResizes(std::uint32_t) { return 0; }
#endif

}  // namespace x11
