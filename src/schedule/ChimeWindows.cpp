/*
 * Decides when a session change sounds and which window plays it, so that one chime is heard
 * however many windows are open.
 */
#include "schedule/ChimeWindows.h"

#include "platform/ui/Window.h"
#include "platform/ui/WindowDelegate.h"
#include "platform/ui/WindowOrder.h"

namespace {

bool isSession(const ScheduleItem* item) {
    return item && item->kind != SessionKind::resurface;
}

} // namespace

bool sessionChangeChimes(int previousMinute, int minute, const ScheduleItem* previous,
                         const ScheduleItem* next) {
    // Minute 600 after 599 can chime; 600 after 600 or after 540 cannot.
    return minute == previousMinute + 1 && (isSession(previous) || isSession(next));
}

bool isChimingWindow(const ChimeWindowProtocol& window,
                     const std::vector<const ChimeWindowProtocol*>& frontToBack) {
    for (const ChimeWindowProtocol* other : frontToBack) {
        if (other == &window) return true;
        // A null entry is a window whose delegate takes no part in the chime; it is passed over
        // and silences nobody.
        if (other && other->chimeIsOn()) return false;
    }
    return true;
}

bool isChimingWindow(const ChimeWindowProtocol& window) {
    std::vector<const ChimeWindowProtocol*> windows;
    for (const platform::Window* shown : platform::WindowOrder::ordered())
        windows.push_back(dynamic_cast<const ChimeWindowProtocol*>(shown->delegate()));
    return isChimingWindow(window, windows);
}
