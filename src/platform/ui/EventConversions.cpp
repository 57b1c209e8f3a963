/*
 * Turns Qt's mouse, key and wheel events into the platform's Event. Each conversion starts from a
 * default Event and fills in the fields its kind uses, so the others keep their defaults. The
 * receiver passed with mouse and wheel events is the object whose coordinates the Qt event's
 * position is in, a widget or a top-level window, and serves to work out the window position.
 */
#include "platform/ui/detail/EventConversions.h"

#include "platform/ui/detail/QtConversions.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>

namespace platform {

namespace {

// Qt flags with no counterpart here, such as the keypad's, are dropped.
unsigned modifierFlags(Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    if (modifiers & Qt::ShiftModifier) flags |= Modifier::shift;
    if (modifiers & Qt::ControlModifier) flags |= Modifier::command;
    if (modifiers & Qt::AltModifier) flags |= Modifier::option;
    if (modifiers & Qt::MetaModifier) flags |= Modifier::control;
    return flags;
}

// Named keys are decided by key code first, because Qt gives arrows and the like no text. Others
// yield their text as whole code points, so a surrogate pair becomes one char32_t; a key without
// text gives an empty string, for which firstCharacter() returns 0.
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
    case Qt::Key_Tab:
        return {FunctionKey::tab};
    case Qt::Key_Backtab:
        return {FunctionKey::backTab};
    default:
        break;
    }
    const QList<uint> codes = qtEvent.text().toUcs4();
    return {codes.begin(), codes.end()};
}

Point inWindow(const QObject& receiver, QPointF position) {
    // A point (5, 5) in a widget placed at (20, 30) in its window becomes (25, 35).
    if (const auto* widget = qobject_cast<const QWidget*>(&receiver))
        return fromQt(widget->mapTo(widget->window(), position));
    // A top-level window's own events are in its coordinates already.
    return fromQt(position);
}

} // namespace

Event mouseEvent(EventType type, const QMouseEvent& qtEvent, const QObject& receiver, int clickCount) {
    Event event;
    event.type = type;
    event.location = fromQt(qtEvent.position());
    event.locationInWindow = inWindow(receiver, qtEvent.position());
    event.clickCount = clickCount;
    event.modifierFlags = modifierFlags(qtEvent.modifiers());
    return event;
}

Event keyEvent(const QKeyEvent& qtEvent) {
    Event key;
    key.type = EventType::keyDown;
    key.modifierFlags = modifierFlags(qtEvent.modifiers());
    key.characters = keyCharacters(qtEvent);
    key.keyCode = qtEvent.nativeVirtualKey();
    return key;
}

// Lets a caller pass over presses of a modifier alone, which carry no input of their own; held
// modifiers still arrive in modifierFlags.
bool isModifierKey(const QKeyEvent& qtEvent) {
    switch (qtEvent.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
        return true;
    default:
        return false;
    }
}

Event scrollEvent(const QWheelEvent& qtEvent, const QObject& receiver) {
    Event scroll;
    scroll.type = EventType::scrollWheel;
    scroll.location = fromQt(qtEvent.position());
    scroll.locationInWindow = inWindow(receiver, qtEvent.position());
    scroll.modifierFlags = modifierFlags(qtEvent.modifiers());
    if (!qtEvent.pixelDelta().isNull()) {
        scroll.hasPreciseScrollingDeltas = true;
        scroll.scrollingDeltaX = qtEvent.pixelDelta().x();
        scroll.scrollingDeltaY = qtEvent.pixelDelta().y();
    } else {
        // One notch of a wheel is 120 units and scrolls a few lines of about ten points.
        const double perNotch = QApplication::wheelScrollLines() * 10.0 / 120.0;
        // With three lines per notch the factor is 0.25, so one notch of 120 scrolls 30 points.
        scroll.scrollingDeltaX = qtEvent.angleDelta().x() * perNotch;
        scroll.scrollingDeltaY = qtEvent.angleDelta().y() * perNotch;
    }
    switch (qtEvent.phase()) {
    case Qt::ScrollBegin:
        scroll.phase = EventPhase::began;
        break;
    case Qt::ScrollUpdate:
        scroll.phase = EventPhase::changed;
        break;
    case Qt::ScrollEnd:
        scroll.phase = EventPhase::ended;
        break;
    case Qt::ScrollMomentum:
        scroll.momentumPhase = EventPhase::changed;
        break;
    case Qt::NoScrollPhase:
        break;
    }
    return scroll;
}

} // namespace platform
