#pragma once

#include "platform/ui/View.h"

#include <limits>
#include <memory>

namespace platform {

// Two panes side by side with a divider between them that the user drags.
// No pane collapses. The divider keeps to the panes' minimum and maximum
// widths; where both panes cannot have theirs, the pane that does not hold
// its width gets its own. When the split view is resized, the holding pane
// keeps its width and the other one takes the change.
class SplitView final : public View {
public:
    enum class Pane { left, right };
    struct Limits {
        double minimum = 0;
        double maximum = std::numeric_limits<double>::infinity();
    };
    static constexpr double dividerThickness = 6;

    explicit SplitView(const Rect& frame = {});
    ~SplitView() override;

    // The panes (either may be none), made subviews that fill the height.
    void setPanes(std::shared_ptr<View> left, std::shared_ptr<View> right);
    View* pane(Pane pane) const;

    Limits limits(Pane pane) const;
    void setLimits(Pane pane, Limits limits);
    Pane holdingPane() const { return holding; }
    void setHoldingPane(Pane pane);

    // The divider's x: the left pane's width.
    double dividerPosition() const { return position; }
    // Moves the divider as near to `x` as the limits allow.
    void setDividerPosition(double x);

    // The divider's x for a wanted one, in a split view `width` wide.
    static double constrainedPosition(double wanted, double width, Limits left, Limits right, Pane holding);
    // The divider's x after the split view went from `oldWidth` to `newWidth` wide.
    static double positionAfterResize(double position, double oldWidth, double newWidth, Limits left,
                                      Limits right, Pane holding);

    void frameDidChange() override;
    void drawRect(GraphicsContext& context, const Rect& dirtyRect) override;
    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event& event) override;

private:
    Rect dividerRect() const;
    void layoutPanes();

    std::shared_ptr<View> panes[2];
    Limits paneLimits[2];
    Pane holding = Pane::left;
    double position = 0;
    double laidOutWidth = 0;
    // While the divider is dragged: the pointer's distance from the divider's left edge.
    double grabOffset = -1;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace platform
