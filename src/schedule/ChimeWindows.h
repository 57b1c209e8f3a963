#pragma once

#include "schedule/ChimeWindowProtocol.h"
#include "sync/records/ScheduleItem.h"

#include <vector>

// Whether a change of the session under way sounds: the clock moved on by exactly one minute (a
// change of rink, zone or pretend time never chimes) and one of the two is a session other than a
// resurface.
bool sessionChangeChimes(int previousMinute, int minute, const ScheduleItem* previous,
                         const ScheduleItem* next);
// Of the windows front to back, the first whose chime is on plays it; a window not in the list
// plays it when none before it is on.
bool isChimingWindow(const ChimeWindowProtocol& window,
                     const std::vector<const ChimeWindowProtocol*>& frontToBack);
// The same over the application's windows on screen.
bool isChimingWindow(const ChimeWindowProtocol& window);
