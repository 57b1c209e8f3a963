#pragma once

#include "platform/ui/Event.h"

#include <memory>

namespace platform {

// An object in the chain that events travel along until one keeps them: a
// view, its superviews, its window and the window's controller. A handler
// that is not overridden passes the event on to the next responder.
class Responder {
public:
    using Handler = void (Responder::*)(const Event&);

    Responder() = default;
    virtual ~Responder() = default;
    Responder(const Responder&) = delete;
    Responder& operator=(const Responder&) = delete;

    // The one set last, while it lives; when none was set, the natural one
    // (a view's superview, the content view's window, the window's controller).
    Responder* nextResponder() const;
    // Links this responder to the next one without owning it; none goes back
    // to the natural one. Inserting a responder R after S:
    // R.setNextResponder(S.nextResponder()); S.setNextResponder(&R).
    void setNextResponder(Responder* responder);

    virtual void mouseDown(const Event& event);
    virtual void mouseUp(const Event& event);
    virtual void mouseDragged(const Event& event);
    // The pointer moved with no button held (see Window::setAcceptsMouseMovedEvents).
    virtual void mouseMoved(const Event& event);
    virtual void rightMouseDown(const Event& event);
    virtual void keyDown(const Event& event);
    virtual void scrollWheel(const Event& event);

    // Offers the event to this responder and then along the chain until one
    // keeps it; answers whether one did. Each view on the way gets the event's
    // location in its own coordinates.
    bool sendAlongChain(Handler handler, Event event);

protected:
    virtual Responder* naturalNextResponder() const { return nullptr; }
    // Expires when the responder goes: handlers may destroy their own responder.
    std::weak_ptr<bool> lifetime() const { return alive; }

private:
    void passOn() { passedOn = true; }

    Responder* next = nullptr;
    std::weak_ptr<bool> nextAlive;
    bool passedOn = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

} // namespace platform
