#pragma once

#include "shell/MainWindowPane.h"
#include "shell/ScheduleViewOption.h"

#include <cstdint>
#include <memory>
#include <vector>

class RinkData;
class Venue;

// The main window as the today-window action sees it: its rink and what its schedule pane shows.
class MainWindowProtocol {
public:
    virtual ~MainWindowProtocol() = default;

    // None while the window has no rink, or once its store has gone.
    virtual std::shared_ptr<RinkData> currentRinkData() const = 0;
    virtual MainWindowPane currentPaneKind() const = 0;
    virtual ScheduleViewOption scheduleViewOption() const = 0;
    // The rink's venues in the window's order.
    virtual const std::vector<std::shared_ptr<Venue>>& venues() const = 0;
    virtual std::int64_t weeklyChosenVenueID() const = 0;
    virtual const std::vector<std::int64_t>& dailyChosenVenueIDs() const = 0;
};
