#include "platform/ui/ScrollView.h"

#include "platform/ui/ClipView.h"

#include "platform/ui/detail/ScrollViewImpl.h"
#include "platform/ui/detail/ViewWidget.h"

namespace platform {

namespace {

Qt::ScrollBarPolicy policy(bool has) {
    return has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

} // namespace

ScrollView::ScrollView(const Rect& frame)
    : View(frame), pimpl(std::make_unique<Impl>(Impl{new QScrollArea(widget())})) {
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

void ScrollView::frameDidChange() {
    pimpl->area->setGeometry(0, 0, widget()->width(), widget()->height());
}

} // namespace platform
