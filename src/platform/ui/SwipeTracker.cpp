#include "platform/ui/SwipeTracker.h"

#include "platform/ui/detail/EventConversions.h"

#include <QCoreApplication>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>

namespace platform {

namespace {

// Takes the swipe's scroll events as they reach the top-level window, before any view sees them.
class Tracking final : public QObject {
public:
    Tracking(double start, double minAmount, double maxAmount, double distance, SwipeTracker::Handler handler)
        : travelled(start), minAmount(minAmount), maxAmount(maxAmount), distance(distance),
          handler(std::move(handler)) {}

    // The amount for the distance travelled so far.
    double amount() {
        double value = std::clamp(travelled / distance, minAmount, maxAmount);
        if (direction == 0) direction = value < 0 ? -1 : value > 0 ? 1 : 0;
        return direction * value > 0 ? value : 0;
    }

    // Answers whether the swipe goes on.
    bool handle(const Event& event) {
        travelled += event.scrollingDeltaX;
        if (event.phase != EventPhase::ended) return !handler(amount(), EventPhase::changed, false);
        const double last = amount();
        const double end = std::abs(last) >= 0.5 ? std::clamp(direction * 1.0, minAmount, maxAmount) : 0;
        handler(end, EventPhase::ended, true);
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    double travelled;
    double minAmount;
    double maxAmount;
    double distance;
    int direction = 0;
    SwipeTracker::Handler handler;
};

std::unique_ptr<Tracking> tracking;

void stopTracking() {
    QCoreApplication::instance()->removeEventFilter(tracking.get());
    // Deleted later: this runs inside the filter's own handler.
    tracking.release()->deleteLater();
}

bool Tracking::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    // Taken at the window; the copies Qt sends on to the widgets are dropped too.
    if (qobject_cast<QWindow*>(watched) && !handle(scrollEvent(*static_cast<QWheelEvent*>(event), *watched)))
        stopTracking();
    return true;
}

} // namespace

bool SwipeTracker::trackSwipeEvent(const Event& event, double minAmount, double maxAmount, double distance,
                                   Handler handler) {
    if (tracking || event.phase != EventPhase::began || distance <= 0) return false;
    tracking =
        std::make_unique<Tracking>(event.scrollingDeltaX, minAmount, maxAmount, distance, std::move(handler));
    QCoreApplication::instance()->installEventFilter(tracking.get());
    return true;
}

bool SwipeTracker::isTracking() {
    return tracking != nullptr;
}

} // namespace platform
