/*
 * Draws a pane's fill, frame and focus ring, and has the ring's area redrawn when the focus view
 * or the window's main state changes. setFocusView and the window observers only mark areas
 * through redisplayRing; drawPane decides from the state at drawing time whether a ring appears.
 * The focus view is held weakly, so one that has gone gets no ring.
 */
#include "shell/WindowPane.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"
#include "shell/NotificationHelpers.h"
#include "sync/notifications/NotificationNames.h"

namespace {

// The ring fades outwards over 3 points; its redraw area reaches 5 points out.
constexpr double ringReach = 5;
struct RingLine {
    double outset;
    double alpha;
};
// The outermost line, 3 points out and 1 point wide, ends 3.5 points out, well inside ringReach.
constexpr RingLine ringLines[] = {{1, 0.5}, {2, 0.35}, {3, 0.2}};

} // namespace

WindowPane::~WindowPane() {
    // The redraw callback captures this, so it must not stay registered once the pane has gone.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void WindowPane::setFocusView(View* view) {
    // Read before focus is replaced, since the old ring can only be erased by redrawing its area.
    View* old = focusView();
    focus = view ? view->weak_from_this() : std::weak_ptr<View>();
    if (old == view) return;
    if (old) redisplayRing(old);
    if (view) redisplayRing(view);
}

void WindowPane::redisplayRing(const View* view) {
    // The negative inset enlarges the frame: a view from x 20 to 120 marks 15 to 125.
    setNeedsDisplayInRect(view->frame().insetBy(-ringReach, -ringReach));
}

void WindowPane::awakeFromNib() {
    auto& center = platform::NotificationCenter::defaultCenter();
    const auto redraw = [this](const platform::Notification&) {
        if (const View* view = focusView()) redisplayRing(view);
    };
    if (const platform::Window* host = window())
        for (const char* name :
             {platform::Window::didBecomeMainNotification, platform::Window::didResignMainNotification})
            center.addObserver(this, name, host, redraw);
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const platform::Notification&) { checkObservers("WindowPane"); });
}

void WindowPane::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Goes through the setter so that the area of a ring still on screen is redrawn.
    setFocusView(nullptr);
}

void WindowPane::drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) {
    drawPane(context, dirtyRect);
}

void WindowPane::drawPane(platform::GraphicsContext& context, const platform::Rect& dirtyRect) {
    if (bgColor) {
        context.setFillColor(*bgColor);
        context.fillRect(dirtyRect);
    }
    // The frame follows the fill, which would otherwise paint over it.
    if (frameColor) {
        context.setFillColor(*frameColor);
        context.frameRect(bounds());
    }
    const View* view = focusView();
    const platform::Window* host = window();
    if (!view || hideCnt != 0 || !host || !host->isMainWindow()) return;
    for (const RingLine& line : ringLines) {
        auto ring =
            platform::BezierPath::roundedRect(view->frame().insetBy(-line.outset, -line.outset), 3, 4);
        ring.setLineWidth(1);
        context.setStrokeColor(platform::Color::keyboardFocusIndicatorColor().withAlphaComponent(line.alpha));
        context.strokePath(ring);
    }
}
