#pragma once

// A window controller that shows one model object, so that the application finds the window
// already open for that object instead of opening a second one.
class WindowObjectProtocol {
public:
    virtual ~WindowObjectProtocol() = default;
    // Compared by identity; none while the window shows nothing.
    virtual const void* windowObject() const = 0;
};
