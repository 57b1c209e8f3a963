/*
 * Maintains a tree of views alongside a matching tree of Qt widgets. A superview owns its children
 * through shared pointers, while a child points back with a plain pointer; adding, sorting and
 * removing keep that list, the back pointer and the widgets' parents and stacking in step. A new
 * frame size is passed down the tree through the resizing masks. Points are converted through the
 * top-level widget, with each view's bounds origin taken into account.
 */
#include "platform/ui/View.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ClipView.h"
#include "platform/ui/Popover.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/PopoverWidget.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QGraphicsOpacityEffect>

#include <algorithm>

namespace platform {

View::View(const Rect& frame) : viewFrame(frame), qtWidget(new ViewWidget(*this)) {
    qtWidget->setGeometry(toQtPixels(frame));
}

View::~View() {
    // Subviews that others still hold keep their widgets: take them out of ours.
    for (const auto& child : children) {
        child->parent = nullptr;
        // Otherwise Qt would delete the child's widget along with ours while its view still uses
        // it.
        child->qtWidget->setParent(nullptr);
    }
    children.clear();
    // The widget may be inside one of its own event handlers: let the event loop delete it.
    qtWidget->owner = nullptr;
    // The widget lives on until the event loop deletes it and must not be seen meanwhile.
    qtWidget->hide();
    qtWidget->deleteLater();
}

Window* View::window() const {
    const View* root = this;
    while (root->parent)
        root = root->parent;
    // Taken from the root alone; null while the tree is in no window.
    return root->hostWindow;
}

Appearance::Name View::effectiveAppearance() const {
    // The window decides first, then the owner of a popover, and last the current appearance.
    if (const Window* host = window()) return host->effectiveAppearance();
    const View* root = this;
    while (root->parent)
        root = root->parent;
    // A popover's content looks like the window it was shown from.
    const auto* popover = dynamic_cast<const PopoverWidget*>(root->qtWidget->parentWidget());
    return popover && popover->owner ? popover->owner->effectiveAppearance() : Appearance::current();
}

Responder* View::naturalNextResponder() const {
    if (parent) return parent;
    // Null for a root outside a window, which ends the chain.
    return hostWindow;
}

void View::setFrame(const Rect& frame) {
    if (frame == viewFrame) return;
    const Size oldSize = viewFrame.size();
    // Stored before the subviews are resized, because they read the new size from here.
    viewFrame = frame;
    qtWidget->setGeometry(toQtPixels(frame));
    // A mere move leaves the subviews alone. The loop runs over a copy, since a resized subview
    // may change the list of children.
    if (frame.size() != oldSize)
        for (const auto& child : std::vector(children))
            child->resizeWithOldSuperviewSize(oldSize);
    frameDidChange();
    NotificationCenter::defaultCenter().post(frameDidChangeNotification, this);
}

namespace {

// One axis of a subview: its leading margin, length and trailing margin, of
// which the flexible ones share the superview's change in proportion to their lengths.
void resizeAxis(double& origin, double& length, double oldSuperLength, double newSuperLength,
                bool flexibleLeading, bool flexibleLength, bool flexibleTrailing) {
    const double change = newSuperLength - oldSuperLength;
    // With origin 20, length 60 and a superview growing from 100 to 200, the trailing margin is
    // 20. If length and trailing margin are flexible, they share 100 as 60 to 20: the length
    // becomes 135 and the margin 45, while the origin stays 20.
    double parts[3] = {origin, length, oldSuperLength - origin - length};
    const bool flexible[3] = {flexibleLeading, flexibleLength, flexibleTrailing};
    double total = 0;
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (flexible[i]) {
            // A negative margin, from a subview that sticks out, counts as 0 and takes no share
            // while another flexible part has length.
            total += std::max(parts[i], 0.0);
            ++count;
        }
    if (count == 0) return;
    // If the flexible parts are all 0 there is no proportion to follow, so they share the change
    // equally.
    for (int i = 0; i < 3; ++i)
        if (flexible[i]) parts[i] += total > 0 ? change * std::max(parts[i], 0.0) / total : change / count;
    origin = parts[0];
    // A shrinking superview may take more than the length has. The trailing margin is not
    // returned, as it follows from the other two.
    length = std::max(parts[1], 0.0);
}

} // namespace

void View::resizeWithOldSuperviewSize(Size oldSize) {
    // The superview must already have its new frame; only its old size is passed in.
    if (resizingMask == Autoresizing::none || !parent) return;
    const Size newSize = parent->viewFrame.size();
    Rect frame = viewFrame;
    resizeAxis(frame.x, frame.width, oldSize.width, newSize.width,
               resizingMask & Autoresizing::flexibleLeftMargin, resizingMask & Autoresizing::flexibleWidth,
               resizingMask & Autoresizing::flexibleRightMargin);
    resizeAxis(frame.y, frame.height, oldSize.height, newSize.height,
               resizingMask & Autoresizing::flexibleTopMargin, resizingMask & Autoresizing::flexibleHeight,
               resizingMask & Autoresizing::flexibleBottomMargin);
    // Going through setFrame carries the change on to this view's own subviews.
    setFrame(frame);
}

void View::addSubview(std::shared_ptr<View> view) {
    addSubview(std::move(view), Ordering::above, nullptr);
}

void View::addSubview(std::shared_ptr<View> view, Ordering ordering, const View* relativeTo) {
    if (!view || view.get() == this) return;
    // Before the search below, as the view may already be among these children and its removal
    // would invalidate the iterators. The shared pointer argument keeps it alive meanwhile.
    view->removeFromSuperview();
    view->parent = this;
    // Qt hides a widget and moves it to 0, 0 when its parent changes, so position and visibility
    // are set again afterwards.
    view->qtWidget->setParent(qtWidget);
    view->qtWidget->setGeometry(toQtPixels(view->viewFrame));
    view->qtWidget->setVisible(!view->hidden);
    const auto relative = std::find_if(children.begin(), children.end(),
                                       [&](const auto& child) { return child.get() == relativeTo; });
    auto place = ordering == Ordering::above ? children.end() : children.begin();
    // If relativeTo is null or not a child, the view goes to the very top or bottom. Among A, B
    // and C, above A gives A, V, B, C and below A gives V, A, B, C.
    if (relative != children.end()) place = ordering == Ordering::above ? relative + 1 : relative;
    // Determined before the insertion, which invalidates the iterator.
    const bool onTop = place == children.end();
    children.insert(place, std::move(view));
    if (onTop)
        children.back()->qtWidget->raise();
    else
        restackSubviews();
}

void View::sortSubviews(const std::function<bool(const View&, const View&)>& less) {
    // Stable, so views that compare equal keep their present order.
    std::stable_sort(children.begin(), children.end(),
                     [&](const auto& a, const auto& b) { return less(*a, *b); });
    restackSubviews();
}

void View::restackSubviews() {
    // Children are listed from back to front, so raising each in turn leaves the last on top.
    for (const auto& child : children)
        child->qtWidget->raise();
}

void View::removeFromSuperview() {
    if (!parent) return;
    auto& siblings = parent->children;
    const auto found = std::find_if(siblings.begin(), siblings.end(),
                                    [&](const auto& sibling) { return sibling.get() == this; });
    // Held until the end: the superview may have been the only owner.
    const std::shared_ptr<View> keep = *found;
    siblings.erase(found);
    parent = nullptr;
    // Without a parent the widget stays hidden until addSubview shows it again.
    qtWidget->setParent(nullptr);
}

ScrollView* View::enclosingScrollView() const {
    // A document view sits in a clip view, which sits in its scroll view.
    for (const View* view = this; view->parent; view = view->parent) {
        auto* scroll = dynamic_cast<ScrollView*>(view->parent->parent);
        // The comparison skips views that sit in a scroll view in another role than its document.
        // Walking upwards finds the innermost scroll view first.
        if (scroll && scroll->documentView() == view) return scroll;
    }
    return nullptr;
}

Point View::convertPointToView(Point point, const View* view) const {
    // Through the top-level widget, whose coordinates are the window's; a
    // clip view's own coordinates are its widget's moved by the scroll position.
    const Point origin = bounds().origin();
    const Point inWindow =
        fromQt(qtWidget->mapTo(qtWidget->window(), QPointF(point.x - origin.x, point.y - origin.y)));
    return view ? view->convertPointFromView(inWindow, nullptr) : inWindow;
}

Point View::convertPointFromView(Point point, const View* view) const {
    // A null view means window coordinates, which also ends the mutual calls between the two
    // conversions after one step.
    const Point inWindow = view ? view->convertPointToView(point, nullptr) : point;
    const Point origin = bounds().origin();
    const Point local = fromQt(qtWidget->mapFrom(qtWidget->window(), toQt(inWindow)));
    return {local.x + origin.x, local.y + origin.y};
}

Rect View::visibleRect() const {
    QRectF visible(qtWidget->rect());
    for (const QWidget* ancestor = qtWidget; !ancestor->isWindow() && ancestor->parentWidget();) {
        ancestor = ancestor->parentWidget();
        // The ancestor's rectangle as seen from this widget. If the widget sits at y -40 in a
        // parent 100 high, only its own y from 40 to 140 can show.
        visible &= QRectF(qtWidget->mapFrom(ancestor, QPointF(0, 0)), QSizeF(ancestor->size()));
    }
    if (visible.isEmpty()) return {};
    const Point origin = bounds().origin();
    return fromQt(visible).offsetBy(origin.x, origin.y);
}

void View::scrollPoint(Point point) {
    ScrollView* scroll = enclosingScrollView();
    if (!scroll) return;
    ClipView* clip = scroll->contentView();
    // The result is in the clip view's bounds coordinates, which include its scroll position, so
    // the target does not depend on how far it is scrolled now.
    clip->setBoundsOrigin(convertPointToView(point, clip));
}

void View::setHidden(bool isHidden) {
    hidden = isHidden;
    // Showing a widget without a parent would open it as a window of its own; addSubview applies
    // the flag later.
    if (qtWidget->parentWidget()) qtWidget->setVisible(!hidden);
}

void View::setAlphaValue(double value) {
    alpha = std::clamp(value, 0.0, 1.0);
    // Full opacity needs no effect, and removing it spares the widget from being drawn through an
    // intermediate image.
    if (alpha == 1) {
        qtWidget->setGraphicsEffect(nullptr);
        return;
    }
    // An effect already in place is reused; the widget owns it and deletes it when it is replaced.
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(qtWidget->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect;
        qtWidget->setGraphicsEffect(effect);
    }
    effect->setOpacity(alpha);
}

void View::setAcceptsFirstResponder(bool accepts) {
    takesFocus = accepts;
    qtWidget->setFocusPolicy(accepts ? Qt::StrongFocus : Qt::NoFocus);
}

View* View::nextKeyView() const {
    // Held weakly, so a key view that has been destroyed reads as null.
    return nextKey.lock().get();
}

View* View::previousKeyView() const {
    return previousKey.lock().get();
}

void View::setNextKeyView(View* view) {
    // The old next key view no longer comes after this one.
    if (View* old = nextKeyView(); old && old->previousKeyView() == this) old->previousKey.reset();
    // weak_from_this is empty for a view that no shared pointer owns, so such a view cannot take
    // part in the key chain.
    nextKey = view ? view->weak_from_this() : std::weak_ptr<View>();
    if (view) view->previousKey = weak_from_this();
}

void View::setNeedsDisplay() {
    // Queues a paint for the event loop and merges repeated requests, whereas display paints
    // before it returns.
    qtWidget->update();
}

void View::setNeedsDisplayInRect(const Rect& rect) {
    // Rounds outwards so that partly covered pixels are redrawn too: an edge from 0.5 to 10.2
    // becomes 0 to 11.
    qtWidget->update(toQt(rect).toAlignedRect());
}

void View::display() {
    qtWidget->repaint();
}

void View::drawRect(GraphicsContext&, const Rect&) {}

void View::drawPageBorderWithSize(GraphicsContext&, Size) {}

} // namespace platform
