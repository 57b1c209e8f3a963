/*
 * Reports and moves the visible part of a scroll area, with the two scroll bars as the only store
 * of its position. Jumps and animation steps both go through scrollTo, and the bars' change
 * signals post the notification, so scrolling by the user is announced the same way.
 */
#include "platform/ui/ClipView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/detail/QtConversions.h"

#include "platform/ui/detail/ScrollViewImpl.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <cmath>

namespace platform {

struct ClipView::Impl {
    // Borrowed from the scroll view, not owned.
    QAbstractScrollArea& area;
    QVariantAnimation animation;
};

ClipView::ClipView(ScrollView& scrollView) : impl(std::make_unique<Impl>(*scrollView.impl().area)) {
    QObject::connect(&impl->animation, &QVariantAnimation::valueChanged,
                     [this](const QVariant& value) { scrollTo(fromQt(value.toPointF())); });
    // The animation's lifetime bounds the connections: the clip view may outlive its area.
    const auto scrolled = [this] {
        // Each bar posts for itself. Scrolling from (0, 0) to (10, 20) posts twice, and observers
        // of the first see (10, 0); a bar whose value stays the same posts nothing.
        NotificationCenter::defaultCenter().post(boundsDidChangeNotification, this);
    };
    QObject::connect(impl->area.horizontalScrollBar(), &QScrollBar::valueChanged, &impl->animation, scrolled);
    QObject::connect(impl->area.verticalScrollBar(), &QScrollBar::valueChanged, &impl->animation, scrolled);
}

ClipView::~ClipView() = default;

Rect ClipView::bounds() const {
    return {double(impl->area.horizontalScrollBar()->value()),
            double(impl->area.verticalScrollBar()->value()), double(widget()->width()),
            double(widget()->height())};
}

void ClipView::setBoundsOrigin(Point origin) {
    // A running animation would otherwise overwrite the new origin at its next step.
    impl->animation.stop();
    scrollTo(origin);
}

void ClipView::animateBoundsOrigin(Point origin, double seconds) {
    impl->animation.stop();
    // Starts from the present position, so an animation that replaces a running one continues from
    // where that one stopped.
    impl->animation.setStartValue(toQt(bounds().origin()));
    impl->animation.setEndValue(toQt(origin));
    impl->animation.setDuration(toQtMilliseconds(seconds));
    impl->animation.start();
}

void ClipView::finishAnimations() {
    if (impl->animation.state() == QAbstractAnimation::Stopped) return;
    // Moving the time to the end applies the final position at once and stops the animation.
    impl->animation.setCurrentTime(impl->animation.totalDuration());
}

void ClipView::scrollTo(Point origin) {
    // The scroll bars keep the position inside the document.
    impl->area.horizontalScrollBar()->setValue(toQtPixels(origin.x));
    impl->area.verticalScrollBar()->setValue(toQtPixels(origin.y));
}

} // namespace platform
