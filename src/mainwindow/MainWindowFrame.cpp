/*
 * Pure geometry for sizing and placing the main window: each function works from the rectangles
 * and widths it is given and keeps no state. visibleFrameFor picks the screen area that clamped,
 * minimumSize and zoomed then take as their bounds.
 */
#include "mainwindow/MainWindowFrame.h"

#include <algorithm>

namespace MainWindowFrame {

double minimumWidth(double rinksSidebarWidth, double calendarSidebarWidth) {
    // Without sidebars 750 is raised to 820; with one of 200 points the result is 950.
    return std::max(750 + rinksSidebarWidth + calendarSidebarWidth, 820.0);
}

platform::Rect visibleFrameFor(const platform::Rect& frame, const std::vector<platform::Screen>& screens) {
    if (screens.empty()) return frame;
    const platform::Screen* best = &screens.front();
    double bestArea = 0;
    for (const platform::Screen& screen : screens) {
        const platform::Rect common = screen.frame.intersection(frame);
        const double area = common.width * common.height;
        // Strictly greater, so of two screens sharing equal areas with the frame the earlier one
        // wins.
        if (area > bestArea) {
            best = &screen;
            bestArea = area;
        }
    }
    return best->visibleFrame;
}

platform::Rect clamped(const platform::Rect& frame, double minimumWidth, const platform::Rect& visible) {
    double width = frame.width < minimumWidth ? minimumWidth : std::min(frame.width, maximumWidth);
    double height = frame.height < minimumHeight ? minimumHeight : std::min(frame.height, maximumHeight);
    // Cut after the minimum is applied, so a small screen wins over it: a minimum of 820 on a
    // visible width of 800 gives 800.
    width = std::min(width, visible.width);
    height = std::min(height, visible.height);
    double x = std::max(frame.x, visible.x);
    double y = std::max(frame.y, visible.y);
    // The size already fits, so this shift cannot pass the left or top edge. With a visible range
    // of 0 to 1440, a width of 1000 at x 600 would end at 1600 and moves to x 440.
    if (x + width > visible.maxX()) x = visible.maxX() - width;
    if (y + height > visible.maxY()) y = visible.maxY() - height;
    return {x, y, width, height};
}

platform::Size minimumSize(double minimumWidth, const platform::Rect& visible) {
    return {std::min(minimumWidth, visible.width), std::min(minimumHeight, visible.height)};
}

platform::Rect zoomed(const platform::Rect& frame, const platform::Rect& visible) {
    return {frame.x, visible.y, frame.width, std::min(maximumHeight, visible.height)};
}

bool shouldZoom(const platform::Rect& frame, const platform::Rect& proposed) {
    return proposed.width == frame.width;
}

SidebarDeltas shownSidebarDeltas(const platform::Rect& before, const platform::Rect& clamped) {
    // From x 100, width 900 to x 40, width 1100 the deltas are -60 and 200; hiddenSidebarFrame
    // subtracts them and gets back 100 and 900.
    return {clamped.x - before.x, clamped.width - before.width};
}

platform::Rect hiddenSidebarFrame(const platform::Rect& frame, SidebarDeltas deltas) {
    return {frame.x - deltas.x, frame.y, frame.width - deltas.width, frame.height};
}

} // namespace MainWindowFrame
