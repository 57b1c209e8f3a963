#pragma once

// Qt's input events as the platform's events, for the platform's own sources only.

#include "platform/ui/Event.h"

class QKeyEvent;
class QMouseEvent;
class QWheelEvent;
class QWidget;

namespace platform {

// `receiver` is the widget the event was sent to; its window gives locationInWindow.
Event mouseEvent(EventType type, const QMouseEvent& qtEvent, const QWidget& receiver, int clickCount);
Event keyEvent(const QKeyEvent& qtEvent);
// Shift, Ctrl and the like pressed alone, which are no key events of their own.
bool isModifierKey(const QKeyEvent& qtEvent);
Event scrollEvent(const QWheelEvent& qtEvent, const QWidget& receiver);

} // namespace platform
