#pragma once

namespace platform {
struct Event;
}
class BoxView;

// Receives the mouse-downs of a box (held weakly by the box).
class BoxDelegate {
public:
    virtual ~BoxDelegate() = default;

    virtual void boxMouseDown(const platform::Event& event, BoxView& box) = 0;
    virtual void boxRightMouseDown(const platform::Event& event, BoxView& box) = 0;
};
