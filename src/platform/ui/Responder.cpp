/*
 * Passes events along a chain of responders until one keeps them. The default handlers only set a
 * flag, and sendAlongChain reads it after each call to decide whether to go on. An override
 * therefore keeps an event unless it calls the base handler.
 */
#include "platform/ui/Responder.h"

#include "platform/ui/View.h"

namespace platform {

Responder* Responder::nextResponder() const {
    if (!next) return naturalNextResponder();
    // A responder that was set and has since gone ends the chain; the natural one does not step
    // in.
    return nextAlive.expired() ? nullptr : next;
}

void Responder::setNextResponder(Responder* responder) {
    next = responder;
    nextAlive = responder ? responder->alive : std::weak_ptr<bool>();
}

void Responder::mouseDown(const Event&) {
    passOn();
}
void Responder::mouseUp(const Event&) {
    passOn();
}
void Responder::mouseDragged(const Event&) {
    passOn();
}
void Responder::mouseMoved(const Event&) {
    passOn();
}
void Responder::rightMouseDown(const Event&) {
    passOn();
}
void Responder::keyDown(const Event&) {
    passOn();
}
void Responder::scrollWheel(const Event&) {
    passOn();
}

bool Responder::sendAlongChain(Handler handler, Event event) {
    for (Responder* responder = this; responder;) {
        const auto* view = dynamic_cast<const View*>(responder);
        event.location =
            view ? view->convertPointFromView(event.locationInWindow, nullptr) : event.locationInWindow;
        // Taken before the call, since afterwards the responder, and its flag with it, may no
        // longer exist.
        const std::weak_ptr<bool> guard = responder->alive;
        // Clears what an earlier event left behind.
        responder->passedOn = false;
        (responder->*handler)(event);
        // A responder that went away in its handler kept the event.
        if (guard.expired() || !responder->passedOn) return true;
        responder = responder->nextResponder();
    }
    return false;
}

} // namespace platform
