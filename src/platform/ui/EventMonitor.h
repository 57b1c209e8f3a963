#pragma once

#include "platform/ui/Event.h"

#include <functional>
#include <memory>

namespace platform {

// While it lives, sees each input event that reaches a window of the
// application, before any view does: mouse-downs, right mouse-downs, mouse
// moves with no button held, key-downs and scroll wheels (locations in the
// window's coordinates). The events go on where they were going.
class EventMonitor final {
public:
    explicit EventMonitor(std::function<void(const Event&)> handler);
    ~EventMonitor();
    EventMonitor(const EventMonitor&) = delete;
    EventMonitor& operator=(const EventMonitor&) = delete;

private:
    class Filter;
    std::unique_ptr<Filter> filter;
};

} // namespace platform
