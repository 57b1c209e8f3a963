#pragma once

// Qt's input events as the platform's events, for the platform's own sources only.

#include "platform/ui/Event.h"

class QKeyEvent;
class QMouseEvent;
class QObject;
class QWheelEvent;

namespace platform {

// `receiver` is the widget (or top-level window) the event was sent to, which
// places it in its window.
Event mouseEvent(EventType type, const QMouseEvent& qtEvent, const QObject& receiver, int clickCount);
Event keyEvent(const QKeyEvent& qtEvent);
// Shift, Ctrl and the like pressed alone, which are no key events of their own.
bool isModifierKey(const QKeyEvent& qtEvent);
Event scrollEvent(const QWheelEvent& qtEvent, const QObject& receiver);

} // namespace platform
