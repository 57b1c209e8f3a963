#include "platform/ui/ClipView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/QtConversions.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>

#include <cmath>

namespace platform {

ClipView::ClipView(QAbstractScrollArea& area) : area(area), animation(std::make_unique<QVariantAnimation>()) {
    QObject::connect(animation.get(), &QVariantAnimation::valueChanged,
                     [this](const QVariant& value) { scrollTo(fromQt(value.toPointF())); });
    // The animation's lifetime bounds the connections: the clip view may outlive its area.
    const auto scrolled = [this] {
        NotificationCenter::defaultCenter().post(boundsDidChangeNotification, this);
    };
    QObject::connect(area.horizontalScrollBar(), &QScrollBar::valueChanged, animation.get(), scrolled);
    QObject::connect(area.verticalScrollBar(), &QScrollBar::valueChanged, animation.get(), scrolled);
}

ClipView::~ClipView() = default;

Rect ClipView::bounds() const {
    return {double(area.horizontalScrollBar()->value()), double(area.verticalScrollBar()->value()),
            double(widget()->width()), double(widget()->height())};
}

void ClipView::setBoundsOrigin(Point origin) {
    animation->stop();
    scrollTo(origin);
}

void ClipView::animateBoundsOrigin(Point origin, double seconds) {
    animation->stop();
    animation->setStartValue(toQt(bounds().origin()));
    animation->setEndValue(toQt(origin));
    animation->setDuration(int(std::lround(seconds * 1000)));
    animation->start();
}

void ClipView::finishAnimations() {
    if (animation->state() == QAbstractAnimation::Stopped) return;
    animation->setCurrentTime(animation->totalDuration());
}

void ClipView::scrollTo(Point origin) {
    // The scroll bars keep the position inside the document.
    area.horizontalScrollBar()->setValue(int(std::lround(origin.x)));
    area.verticalScrollBar()->setValue(int(std::lround(origin.y)));
}

} // namespace platform
