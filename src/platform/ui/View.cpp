#include "platform/ui/View.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/ViewWidget.h"

#include <algorithm>

namespace platform {

View::View(const Rect& frame) : viewFrame(frame), qtWidget(new ViewWidget(*this)) {
    qtWidget->setGeometry(toQtPixels(frame));
}

View::~View() {
    // Subviews that others still hold keep their widgets: take them out of ours.
    for (const auto& child : children) {
        child->parent = nullptr;
        child->qtWidget->setParent(nullptr);
    }
    children.clear();
    // The widget may be inside one of its own event handlers: let the event loop delete it.
    qtWidget->owner = nullptr;
    qtWidget->hide();
    qtWidget->deleteLater();
}

Window* View::window() const {
    const View* root = this;
    while (root->parent)
        root = root->parent;
    return root->hostWindow;
}

void View::setFrame(const Rect& frame) {
    if (frame == viewFrame) return;
    viewFrame = frame;
    qtWidget->setGeometry(toQtPixels(frame));
    frameDidChange();
    NotificationCenter::defaultCenter().post(frameDidChangeNotification, this);
}

void View::addSubview(std::shared_ptr<View> view) {
    if (!view || view.get() == this) return;
    view->removeFromSuperview();
    view->parent = this;
    view->qtWidget->setParent(qtWidget);
    view->qtWidget->setGeometry(toQtPixels(view->viewFrame));
    view->qtWidget->setVisible(!view->hidden);
    view->qtWidget->raise();
    children.push_back(std::move(view));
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
    qtWidget->setParent(nullptr);
}

ScrollView* View::enclosingScrollView() const {
    // A document view sits in a clip view, which sits in its scroll view.
    for (const View* view = this; view->parent; view = view->parent) {
        auto* scroll = dynamic_cast<ScrollView*>(view->parent->parent);
        if (scroll && scroll->documentView() == view) return scroll;
    }
    return nullptr;
}

void View::setHidden(bool isHidden) {
    hidden = isHidden;
    if (qtWidget->parentWidget()) qtWidget->setVisible(!hidden);
}

void View::setAcceptsFirstResponder(bool accepts) {
    takesFocus = accepts;
    qtWidget->setFocusPolicy(accepts ? Qt::StrongFocus : Qt::NoFocus);
}

void View::setNeedsDisplay() {
    qtWidget->update();
}

void View::setNeedsDisplayInRect(const Rect& rect) {
    qtWidget->update(toQt(rect).toAlignedRect());
}

void View::drawRect(GraphicsContext&, const Rect&) {}

void View::drawPageBorderWithSize(GraphicsContext&, Size) {}

void View::mouseDown(const Event&) {
    passOn();
}
void View::mouseUp(const Event&) {
    passOn();
}
void View::mouseDragged(const Event&) {
    passOn();
}
void View::rightMouseDown(const Event&) {
    passOn();
}
void View::keyDown(const Event&) {
    passOn();
}
void View::scrollWheel(const Event&) {
    passOn();
}

bool View::dispatch(void (View::*handler)(const Event&), const Event& event) {
    const std::weak_ptr<bool> guard = alive;
    passedOn = false;
    (this->*handler)(event);
    // A view that went away in its handler kept the event.
    return guard.expired() || !passedOn;
}

} // namespace platform
