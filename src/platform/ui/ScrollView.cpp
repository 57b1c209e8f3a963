#include "platform/ui/ScrollView.h"

#include "platform/ui/ClipView.h"

#include "platform/ui/detail/ScrollViewImpl.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QEvent>

#include <cmath>

namespace platform {

namespace {

// Leaves wheel events over the viewport to the views, whose responder chain
// reaches the scroll view.
class ScrollArea final : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

protected:
    bool viewportEvent(QEvent* event) override {
        return event->type() != QEvent::Wheel && QScrollArea::viewportEvent(event);
    }
};

Qt::ScrollBarPolicy policy(bool has) {
    return has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

} // namespace

ScrollView::ScrollView(const Rect& frame)
    : View(frame), pimpl(std::make_unique<Impl>(Impl{new ScrollArea(widget())})) {
    pimpl->area->setFrameShape(QFrame::NoFrame);
    pimpl->area->setVerticalScrollBarPolicy(policy(true));
    pimpl->area->setHorizontalScrollBarPolicy(policy(false));
    pimpl->area->setGeometry(0, 0, widget()->width(), widget()->height());
    clip = std::make_shared<ClipView>(*this);
    addSubview(clip);
    // The clip view's widget is the area's viewport: the area sizes it and scrolls what it holds.
    pimpl->area->setViewport(clip->widget());
}

ScrollView::~ScrollView() {
    // The clip view outlives the area (others may still hold it): its widget
    // must not go down with the area that owns its viewport.
    pimpl->area->takeWidget();
    clip->widget()->setParent(nullptr);
    delete pimpl->area;
}

void ScrollView::setDocumentView(std::shared_ptr<View> view) {
    if (view == document) return;
    pimpl->area->takeWidget();
    if (document) document->removeFromSuperview();
    document = std::move(view);
    if (!document) return;
    clip->addSubview(document);
    pimpl->area->setWidget(document->widget());
    clip->setBoundsOrigin({0, 0});
}

bool ScrollView::hasVerticalScroller() const {
    return pimpl->area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void ScrollView::setHasVerticalScroller(bool has) {
    pimpl->area->setVerticalScrollBarPolicy(policy(has));
}

bool ScrollView::hasHorizontalScroller() const {
    return pimpl->area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void ScrollView::setHasHorizontalScroller(bool has) {
    pimpl->area->setHorizontalScrollBarPolicy(policy(has));
}

Size ScrollView::contentSize() const {
    return clip->bounds().size();
}

void ScrollView::scrollWheel(const Event& event) {
    const Rect visible = clip->bounds();
    const Size documentSize = document ? document->frame().size() : Size{};
    const bool canScrollX = hasHorizontalScroller() && documentSize.width > visible.width;
    const bool canScrollY = documentSize.height > visible.height;
    if (event.phase == EventPhase::began) gestureRoute = Route::undecided;
    Route route = gestureRoute;
    if (route == Route::undecided && (event.scrollingDeltaX != 0 || event.scrollingDeltaY != 0)) {
        const bool horizontal = std::abs(event.scrollingDeltaX) > std::abs(event.scrollingDeltaY);
        route = (horizontal ? canScrollX : canScrollY) ? Route::scrolls : Route::passesOn;
        if (event.phase != EventPhase::none) gestureRoute = route;
    }
    if (event.phase == EventPhase::ended) gestureRoute = Route::undecided;
    if (route != Route::scrolls) return View::scrollWheel(event);
    // Positive distances move the content down and right, towards its start.
    clip->setBoundsOrigin({visible.x - (canScrollX ? event.scrollingDeltaX : 0),
                           visible.y - (canScrollY ? event.scrollingDeltaY : 0)});
}

void ScrollView::frameDidChange() {
    pimpl->area->setGeometry(0, 0, widget()->width(), widget()->height());
}

} // namespace platform
