#pragma once

#include "platform/ui/Rect.h"
#include "platform/ui/Screen.h"

#include <vector>

// The main window's size limits and how a frame is fitted to them and to its screen. Frames are
// the window's content area in screen points, y downwards.
namespace MainWindowFrame {

inline constexpr double minimumHeight = 700;
inline constexpr double maximumWidth = 3000;
inline constexpr double maximumHeight = 3000;

// 750 points plus the widths the shown sidebars take (0 for one that is not shown), never less
// than 820.
double minimumWidth(double rinksSidebarWidth, double calendarSidebarWidth);

// The visible frame of the screen that holds most of the frame; the first screen's when the frame
// lies on none, and the frame itself without screens.
platform::Rect visibleFrameFor(const platform::Rect& frame, const std::vector<platform::Screen>& screens);

// The frame at least the minimum size and at most the maximum, then cut to the visible frame and
// moved inside it, its top-left corner first.
platform::Rect clamped(const platform::Rect& frame, double minimumWidth, const platform::Rect& visibleFrame);

// The least size the window can be given on that visible frame: the minimum where it fits.
platform::Size minimumSize(double minimumWidth, const platform::Rect& visibleFrame);

// A zoom changes only the height: the window then reaches from the top of the visible frame as far
// down as the maximum height and the visible frame allow.
platform::Rect zoomed(const platform::Rect& frame, const platform::Rect& visibleFrame);
bool shouldZoom(const platform::Rect& frame, const platform::Rect& proposed);

// How far a sidebar's showing moved the window's x and grew its width: the clamped frame against
// the frame before.
struct SidebarDeltas {
    double x = 0;
    double width = 0;

    bool operator==(const SidebarDeltas&) const = default;
};
SidebarDeltas shownSidebarDeltas(const platform::Rect& before, const platform::Rect& clamped);
// The frame to clamp once the sidebar hides: its showing's move and growth taken back.
platform::Rect hiddenSidebarFrame(const platform::Rect& frame, SidebarDeltas deltas);

} // namespace MainWindowFrame
