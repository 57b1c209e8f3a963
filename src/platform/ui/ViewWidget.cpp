#include "platform/ui/detail/ViewWidget.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/AppearanceScope.h"
#include "platform/ui/detail/EventConversions.h"
#include "platform/ui/detail/GraphicsContextImpl.h"
#include "platform/ui/detail/QtConversions.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace platform {

ViewWidget::ViewWidget(View& owner) : owner(&owner) {
    // For mouseMoved, which windows may ask for at any time.
    setMouseTracking(true);
}

void ViewWidget::deliver(Responder::Handler handler, const Event& event, QEvent* qtEvent) {
    if (!owner) return qtEvent->ignore();
    const bool kept = owner->sendAlongChain(handler, event);
    // The chain has had it: the widgets of the superviews and the window must
    // not get it again. A view outside any window (a popover's content) leaves
    // what nobody kept to the widget that holds it.
    qtEvent->setAccepted(kept || !owner || owner->superview() || owner->window());
}

bool ViewWidget::focusNextPrevChild(bool) {
    // Tab and Shift+Tab travel the responder chain as keys, up to the window's key-view loop.
    return false;
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    if (!owner) return;
    const AppearanceScope appearance(owner->effectiveAppearance());
    QPainter painter(this);
    GraphicsContext context({painter});
    owner->drawRect(context, fromQt(QRectF(event->rect())));
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        clickCount = 1;
        deliver(&Responder::mouseDown, mouseEvent(EventType::mouseDown, *event, *this, 1), event);
    } else if (event->button() == Qt::RightButton) {
        deliver(&Responder::rightMouseDown, mouseEvent(EventType::rightMouseDown, *event, *this, 1), event);
    } else {
        event->ignore();
    }
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    clickCount = 2;
    deliver(&Responder::mouseDown, mouseEvent(EventType::mouseDown, *event, *this, 2), event);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    const int count = clickCount;
    clickCount = 1;
    deliver(&Responder::mouseUp, mouseEvent(EventType::mouseUp, *event, *this, count), event);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton) {
        deliver(&Responder::mouseDragged, mouseEvent(EventType::mouseDragged, *event, *this, clickCount),
                event);
    } else if (event->buttons() == Qt::NoButton) {
        const Window* window = owner ? owner->window() : nullptr;
        if (window && window->acceptsMouseMovedEvents())
            deliver(&Responder::mouseMoved, mouseEvent(EventType::mouseMoved, *event, *this, 0), event);
        else
            event->accept();
    } else {
        event->ignore();
    }
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    if (isModifierKey(*event)) return event->accept();
    deliver(&Responder::keyDown, keyEvent(*event), event);
}

void ViewWidget::wheelEvent(QWheelEvent* event) {
    deliver(&Responder::scrollWheel, scrollEvent(*event, *this), event);
}

} // namespace platform
