/*
 * Shows a content view in a popup widget beside an anchor rectangle and keeps a list of the
 * popovers on screen. Showing one first closes the others on the same view, then turns the anchor
 * into screen coordinates, picks a frame there and registers the popover. A close takes effect
 * through the widget's hide event, which calls widgetDidHide to drop the popover from the list and
 * run the handler. The list has no lock, so all of this belongs on the UI thread.
 */
#include "platform/ui/Popover.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"
#include "platform/ui/detail/PopoverWidget.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/ViewWidget.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

// The popovers on screen, for the one-per-view rule.
std::vector<Popover*>& shownPopovers() {
    static std::vector<Popover*> shown;
    return shown;
}

// Does nothing for a popover that is not listed, so the destructor may call it for one that was
// never shown.
void forget(Popover* popover) {
    auto& shown = shownPopovers();
    shown.erase(std::remove(shown.begin(), shown.end(), popover), shown.end());
}

RectEdge opposite(RectEdge edge) {
    switch (edge) {
    case RectEdge::minX:
        return RectEdge::maxX;
    case RectEdge::maxX:
        return RectEdge::minX;
    case RectEdge::minY:
        return RectEdge::maxY;
    case RectEdge::maxY:
        break;
    }
    return RectEdge::minY;
}

// Centres the popover along the chosen edge, anchorGap away from it. For an anchor at (100, 100)
// of 40 x 20 and a size of 200 x 80, maxX gives x = 140 + 4 = 144 and y = 110 - 40 = 70.
Rect besideEdge(const Rect& anchor, Size size, RectEdge edge) {
    const double gap = Popover::anchorGap;
    switch (edge) {
    case RectEdge::minX:
        return {anchor.minX() - gap - size.width, anchor.midY() - size.height / 2, size.width, size.height};
    case RectEdge::maxX:
        return {anchor.maxX() + gap, anchor.midY() - size.height / 2, size.width, size.height};
    case RectEdge::minY:
        return {anchor.midX() - size.width / 2, anchor.minY() - gap - size.height, size.width, size.height};
    case RectEdge::maxY:
        break;
    }
    return {anchor.midX() - size.width / 2, anchor.maxY() + gap, size.width, size.height};
}

// Tests only the axis on which the popover leaves the anchor; the other axis is left to the
// clamping in frameForAnchor.
bool fitsAcross(const Rect& frame, const Rect& screen, RectEdge edge) {
    if (edge == RectEdge::minX || edge == RectEdge::maxX)
        return frame.minX() >= screen.minX() && frame.maxX() <= screen.maxX();
    return frame.minY() >= screen.minY() && frame.maxY() <= screen.maxY();
}

// The low bound wins when the length exceeds the range: origin 50 and length 900 in 0 to 800 give
// min(50, -100) = -100, then 0, so the excess runs off the far side.
double clampInto(double origin, double length, double low, double high) {
    return std::max(low, std::min(origin, high - length));
}

} // namespace

Popover::Popover() : qtWidget(new PopoverWidget(*this)) {}

Popover::~Popover() {
    forget(this);
    // A QWidget deletes its children, so the content's widget is detached before the popup goes;
    // others may still share the view.
    setContentView(nullptr);
    // The widget may be inside its own hide event: let the event loop delete it.
    qtWidget->owner = nullptr;
    // With the owner cleared, this hide reports nothing: destroying a shown popover does not call
    // didClose.
    qtWidget->hide();
    qtWidget->deleteLater();
}

void Popover::setContentView(std::shared_ptr<View> view) {
    if (content) content->widget()->setParent(nullptr);
    content = std::move(view);
    if (!content) return;
    content->removeFromSuperview();
    content->setFrameOrigin({0, 0});
    content->widget()->setParent(qtWidget);
    // Qt hides a widget when its parent changes, so visibility is set again from the view's own
    // state.
    content->widget()->setVisible(!content->isHidden());
}

// On a screen 800 wide, an anchor from 700 to 750 with a popover 200 wide at maxX would end at
// 954, so it flips to minX and starts at 700 - 4 - 200 = 496. When neither side fits, the
// preferred one stays and is clamped, and may then cover the anchor.
Rect Popover::frameForAnchor(const Rect& anchor, Size size, RectEdge preferredEdge, const Rect& screen) {
    Rect frame = besideEdge(anchor, size, preferredEdge);
    if (!fitsAcross(frame, screen, preferredEdge)) {
        const Rect other = besideEdge(anchor, size, opposite(preferredEdge));
        if (fitsAcross(other, screen, preferredEdge)) frame = other;
    }
    frame.x = clampInto(frame.x, frame.width, screen.minX(), screen.maxX());
    frame.y = clampInto(frame.y, frame.height, screen.minY(), screen.maxY());
    return frame;
}

void Popover::showRelativeToRect(const Rect& rect, View& view, RectEdge preferredEdge) {
    // Walks a copy, because each close removes its popover from the list during the loop.
    for (Popover* other : std::vector<Popover*>(shownPopovers()))
        if (other != this && other->positioningView() == &view) other->close();
    anchorView = view.weak_from_this();

    const QRectF local = toQt(rect);
    const QPointF topLeft = view.widget()->mapToGlobal(local.topLeft());
    const Rect anchor{fromQt(topLeft), rect.size()};
    const Size size = content ? content->frame().size() : Size{};
    const std::optional<Screen> screen = Screen::containing(anchor.origin());
    // Screen::containing falls back to the first screen, so the anchor serves as bounds only when
    // there are no screens.
    const Rect frame = frameForAnchor(anchor, size, preferredEdge, screen ? screen->visibleFrame : anchor);
    qtWidget->setGeometry(toQtPixels(frame));
    // A popover already on screen is moved and stays listed once.
    if (!isShown()) shownPopovers().push_back(this);
    qtWidget->show();
}

void Popover::close() {
    qtWidget->close();
}

bool Popover::isShown() const {
    return qtWidget->isVisible();
}

View* Popover::positioningView() const {
    return anchorView.lock().get();
}

Appearance::Name Popover::effectiveAppearance() const {
    const View* anchor = positioningView();
    return anchor ? anchor->effectiveAppearance() : Appearance::current();
}

// Only schedules repaints; the popup's paintEvent asks for the effective appearance again when it
// runs.
void Popover::windowAppearanceDidChange(const Window& window) {
    for (Popover* popover : shownPopovers()) {
        const View* anchor = popover->positioningView();
        if (!anchor || anchor->window() != &window) continue;
        popover->qtWidget->update();
        for (QWidget* child : popover->qtWidget->findChildren<QWidget*>())
            child->update();
    }
}

void Popover::widgetDidHide() {
    forget(this);
    if (didClose) didClose(*this);
}

} // namespace platform
