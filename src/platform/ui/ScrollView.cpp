#include "platform/ui/ScrollView.h"

#include "platform/ui/ClipView.h"

#include <QScrollArea>

namespace platform {

namespace {

Qt::ScrollBarPolicy policy(bool has) {
    return has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
}

} // namespace

ScrollView::ScrollView(const Rect& frame) : View(frame), area(new QScrollArea(widget())) {
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(policy(true));
    area->setHorizontalScrollBarPolicy(policy(false));
    area->setGeometry(0, 0, widget()->width(), widget()->height());
    clip = std::make_shared<ClipView>(*area);
    addSubview(clip);
    // The clip view's widget is the area's viewport: the area sizes it and scrolls what it holds.
    area->setViewport(clip->widget());
}

ScrollView::~ScrollView() {
    // The clip view outlives the area (others may still hold it): its widget
    // must not go down with the area that owns its viewport.
    area->takeWidget();
    clip->widget()->setParent(nullptr);
    delete area;
}

void ScrollView::setDocumentView(std::shared_ptr<View> view) {
    if (view == document) return;
    area->takeWidget();
    if (document) document->removeFromSuperview();
    document = std::move(view);
    if (!document) return;
    clip->addSubview(document);
    area->setWidget(document->widget());
    clip->setBoundsOrigin({0, 0});
}

bool ScrollView::hasVerticalScroller() const {
    return area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void ScrollView::setHasVerticalScroller(bool has) {
    area->setVerticalScrollBarPolicy(policy(has));
}

bool ScrollView::hasHorizontalScroller() const {
    return area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
}

void ScrollView::setHasHorizontalScroller(bool has) {
    area->setHorizontalScrollBarPolicy(policy(has));
}

void ScrollView::frameDidChange() {
    area->setGeometry(0, 0, widget()->width(), widget()->height());
}

} // namespace platform
