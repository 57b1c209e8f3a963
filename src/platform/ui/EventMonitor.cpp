/*
 * Passes the application's window-level input to a handler. The constructor installs a Filter on
 * the application object, which Qt asks before delivering an event; the filter picks those sent to
 * a QWindow, converts them and calls the handler at once, inside Qt's delivery. An application
 * object must exist before a monitor is made.
 */
#include "platform/ui/EventMonitor.h"

#include "platform/ui/detail/EventConversions.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWindow>

namespace platform {

// Input comes to a top-level window first and then to its widgets: taking it
// at the window counts each event once.
class EventMonitor::Filter final : public QObject {
public:
    explicit Filter(std::function<void(const Event&)> handler) : handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!qobject_cast<QWindow*>(watched)) return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            const int clicks = event->type() == QEvent::MouseButtonDblClick ? 2 : 1;
            // Middle and further buttons are not reported.
            if (mouse.button() == Qt::LeftButton)
                handler(mouseEvent(EventType::mouseDown, mouse, *watched, clicks));
            else if (mouse.button() == Qt::RightButton)
                handler(mouseEvent(EventType::rightMouseDown, mouse, *watched, clicks));
            break;
        }
        case QEvent::MouseMove: {
            const auto& mouse = *static_cast<QMouseEvent*>(event);
            if (mouse.buttons() == Qt::NoButton)
                handler(mouseEvent(EventType::mouseMoved, mouse, *watched, 0));
            break;
        }
        case QEvent::KeyPress: {
            const auto& key = *static_cast<QKeyEvent*>(event);
            // Auto-repeat of a held key arrives as key presses as well, so the handler is called
            // for each.
            if (!isModifierKey(key)) handler(keyEvent(key));
            break;
        }
        case QEvent::Wheel:
            handler(scrollEvent(*static_cast<QWheelEvent*>(event), *watched));
            break;
        default:
            break;
        }
        // False lets Qt go on delivering; true would swallow the event before its window got it.
        return false;
    }

private:
    std::function<void(const Event&)> handler;
};

EventMonitor::EventMonitor(std::function<void(const Event&)> handler)
    : filter(std::make_unique<Filter>(std::move(handler))) {
    QCoreApplication::instance()->installEventFilter(filter.get());
}

// Destroying the filter also takes it off the application, as Qt does for a destroyed filter
// object. Defined here because Filter is incomplete in the header.
EventMonitor::~EventMonitor() = default;

} // namespace platform
