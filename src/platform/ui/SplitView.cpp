/*
 * Places two panes around a divider whose x decides the whole layout. Changes of position, limits
 * or holding pane run through constrainedPosition and then layoutPanes; a resize first works out
 * where the holding pane wants the divider. Dragging is a state kept in grabOffset from mouse down
 * to mouse up.
 */
#include "platform/ui/SplitView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/ViewWidget.h"

#include <algorithm>

namespace platform {

namespace {

int index(SplitView::Pane pane) {
    return pane == SplitView::Pane::left ? 0 : 1;
}

// The divider's x with one pane's width kept to its limits.
double keepToPane(double x, double width, SplitView::Limits limits, SplitView::Pane pane) {
    // Not std::clamp, which needs minimum <= maximum: here crossed limits are allowed and the
    // maximum wins.
    const auto clamp = [&](double w) { return std::min(std::max(w, limits.minimum), limits.maximum); };
    if (pane == SplitView::Pane::left) return clamp(x);
    const double rest = width - SplitView::dividerThickness;
    // In a width of 306, x = 250 leaves the right pane 50; a minimum of 100 moves the divider to
    // 200.
    return rest - clamp(rest - x);
}

} // namespace

// The divider's own widget, above the panes, shows the resizing cursor; its
// clicks go on to the split view.
struct SplitView::Impl {
    QWidget* divider;
};

SplitView::SplitView(const Rect& frame)
    : View(frame), impl(std::make_unique<Impl>(Impl{new QWidget(widget())})) {
    impl->divider->setCursor(Qt::SplitHCursor);
    layoutPanes();
}

SplitView::~SplitView() = default;

double SplitView::constrainedPosition(double wanted, double width, Limits left, Limits right, Pane holding) {
    const Pane other = holding == Pane::left ? Pane::right : Pane::left;
    double x = keepToPane(wanted, width, holding == Pane::left ? left : right, holding);
    // The later step wins a conflict. In a width of 306, a holding left pane with minimum 200 puts
    // x at 200, then a right minimum of 150 pulls it back to 150.
    x = keepToPane(x, width, other == Pane::left ? left : right, other);
    // Keeps the divider inside the view even against the limits; the inner max keeps the upper
    // bound from going negative in a view narrower than the divider.
    return std::clamp(x, 0.0, std::max(width - dividerThickness, 0.0));
}

double SplitView::positionAfterResize(double position, double oldWidth, double newWidth, Limits left,
                                      Limits right, Pane holding) {
    // Holding right, the divider moves with the right edge: from 306 to 406 wide, 200 becomes 300
    // and the right pane stays 100.
    const double kept = holding == Pane::left ? position : position + newWidth - oldWidth;
    return constrainedPosition(kept, newWidth, left, right, holding);
}

void SplitView::setPanes(std::shared_ptr<View> left, std::shared_ptr<View> right) {
    // The old panes leave before the new ones are added, so a view may be passed again or change
    // sides.
    for (auto& pane : panes)
        if (pane) pane->removeFromSuperview();
    panes[0] = std::move(left);
    panes[1] = std::move(right);
    for (const auto& pane : panes)
        if (pane) addSubview(pane);
    layoutPanes();
}

View* SplitView::pane(Pane pane) const {
    return panes[index(pane)].get();
}

SplitView::Limits SplitView::limits(Pane pane) const {
    return paneLimits[index(pane)];
}

void SplitView::setLimits(Pane pane, Limits limits) {
    paneLimits[index(pane)] = limits;
    setDividerPosition(position);
}

void SplitView::setHoldingPane(Pane pane) {
    holding = pane;
    setDividerPosition(position);
}

void SplitView::setDividerPosition(double x) {
    position = constrainedPosition(x, frame().width, paneLimits[0], paneLimits[1], holding);
    layoutPanes();
}

Rect SplitView::dividerRect() const {
    return {position, 0, dividerThickness, frame().height};
}

void SplitView::layoutPanes() {
    const Rect f = frame();
    // The next resize needs this old width, as frame() then already gives the new one.
    laidOutWidth = f.width;
    if (panes[0]) panes[0]->setFrame({0, 0, position, f.height});
    if (panes[1])
        panes[1]->setFrame(
            {position + dividerThickness, 0, std::max(f.width - position - dividerThickness, 0.0), f.height});
    impl->divider->setGeometry(toQtPixels(dividerRect()));
    // Panes added after the divider would otherwise cover it.
    impl->divider->raise();
    setNeedsDisplay();
}

void SplitView::frameDidChange() {
    position =
        positionAfterResize(position, laidOutWidth, frame().width, paneLimits[0], paneLimits[1], holding);
    layoutPanes();
}

void SplitView::drawRect(GraphicsContext& context, const Rect&) {
    context.setFillColor(Color::gridColor());
    context.fillRect(dividerRect().insetBy(dividerThickness / 2 - 0.5, 0));
}

void SplitView::mouseDown(const Event& event) {
    if (!dividerRect().contains(event.location)) return View::mouseDown(event);
    // Never negative inside the divider, so -1 can mean no drag. Grabbed at 203 with the divider
    // at 200, it stays 3 and the divider does not jump to the pointer.
    grabOffset = event.location.x - position;
}

void SplitView::mouseDragged(const Event& event) {
    if (grabOffset < 0) return View::mouseDragged(event);
    setDividerPosition(event.location.x - grabOffset);
}

void SplitView::mouseUp(const Event& event) {
    if (grabOffset < 0) return View::mouseUp(event);
    grabOffset = -1;
}

} // namespace platform
