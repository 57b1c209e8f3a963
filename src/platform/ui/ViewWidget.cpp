#include "platform/ui/detail/ViewWidget.h"

#include "platform/ui/View.h"
#include "platform/ui/detail/GraphicsContextImpl.h"
#include "platform/ui/detail/QtConversions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

namespace platform {

namespace {

unsigned modifierFlags(Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    if (modifiers & Qt::ShiftModifier) flags |= Modifier::shift;
    if (modifiers & Qt::ControlModifier) flags |= Modifier::command;
    if (modifiers & Qt::AltModifier) flags |= Modifier::option;
    if (modifiers & Qt::MetaModifier) flags |= Modifier::control;
    return flags;
}

Event mouseEvent(EventType type, const QMouseEvent& qtEvent, int clickCount) {
    Event event;
    event.type = type;
    event.location = fromQt(qtEvent.position());
    event.clickCount = clickCount;
    event.modifierFlags = modifierFlags(qtEvent.modifiers());
    return event;
}

std::u32string keyCharacters(const QKeyEvent& qtEvent) {
    switch (qtEvent.key()) {
    case Qt::Key_Up:
        return {FunctionKey::upArrow};
    case Qt::Key_Down:
        return {FunctionKey::downArrow};
    case Qt::Key_Left:
        return {FunctionKey::leftArrow};
    case Qt::Key_Right:
        return {FunctionKey::rightArrow};
    case Qt::Key_Home:
        return {FunctionKey::home};
    case Qt::Key_End:
        return {FunctionKey::end};
    case Qt::Key_PageUp:
        return {FunctionKey::pageUp};
    case Qt::Key_PageDown:
        return {FunctionKey::pageDown};
    case Qt::Key_Escape:
        return {FunctionKey::escape};
    default:
        break;
    }
    const QList<uint> codes = qtEvent.text().toUcs4();
    return {codes.begin(), codes.end()};
}

} // namespace

ViewWidget::ViewWidget(View& owner) : owner(&owner) {}

void ViewWidget::deliver(void (View::*handler)(const Event&), const Event& event, QEvent* qtEvent) {
    if (owner && owner->dispatch(handler, event))
        qtEvent->accept();
    else
        qtEvent->ignore();
}

void ViewWidget::paintEvent(QPaintEvent* event) {
    if (!owner) return;
    QPainter painter(this);
    GraphicsContext context({painter});
    owner->drawRect(context, fromQt(QRectF(event->rect())));
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        clickCount = 1;
        deliver(&View::mouseDown, mouseEvent(EventType::mouseDown, *event, 1), event);
    } else if (event->button() == Qt::RightButton) {
        deliver(&View::rightMouseDown, mouseEvent(EventType::rightMouseDown, *event, 1), event);
    } else {
        event->ignore();
    }
}

void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    clickCount = 2;
    deliver(&View::mouseDown, mouseEvent(EventType::mouseDown, *event, 2), event);
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return event->ignore();
    const int count = clickCount;
    clickCount = 1;
    deliver(&View::mouseUp, mouseEvent(EventType::mouseUp, *event, count), event);
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) return event->ignore();
    deliver(&View::mouseDragged, mouseEvent(EventType::mouseDragged, *event, clickCount), event);
}

void ViewWidget::keyPressEvent(QKeyEvent* event) {
    Event key;
    key.type = EventType::keyDown;
    key.modifierFlags = modifierFlags(event->modifiers());
    key.characters = keyCharacters(*event);
    key.keyCode = event->nativeVirtualKey();
    deliver(&View::keyDown, key, event);
}

void ViewWidget::wheelEvent(QWheelEvent* event) {
    Event scroll;
    scroll.type = EventType::scrollWheel;
    scroll.location = fromQt(event->position());
    scroll.modifierFlags = modifierFlags(event->modifiers());
    if (!event->pixelDelta().isNull()) {
        scroll.hasPreciseScrollingDeltas = true;
        scroll.scrollingDeltaX = event->pixelDelta().x();
        scroll.scrollingDeltaY = event->pixelDelta().y();
    } else {
        // One notch of a wheel is 120 units and scrolls a few lines of about ten points.
        const double perNotch = QApplication::wheelScrollLines() * 10.0 / 120.0;
        scroll.scrollingDeltaX = event->angleDelta().x() * perNotch;
        scroll.scrollingDeltaY = event->angleDelta().y() * perNotch;
    }
    deliver(&View::scrollWheel, scroll, event);
}

} // namespace platform
