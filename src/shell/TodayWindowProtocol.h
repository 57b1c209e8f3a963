#pragma once

#include <memory>

class RinkData;
class Venue;

// The today window as the today-window action sees it: the rink it shows and the venue it shows.
class TodayWindowProtocol {
public:
    virtual ~TodayWindowProtocol() = default;

    // None while the window shows no rink, or once its store has gone.
    virtual std::shared_ptr<RinkData> chosenRink() const = 0;
    virtual void setChosenRink(const std::shared_ptr<RinkData>& rink) = 0;
    // Shows the chosen rink.
    virtual void rinkSelected() = 0;
    // None: the rink has no venue.
    virtual void selectVenue(const std::shared_ptr<Venue>& venue) = 0;
};
