#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/core/Notification.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/Popover.h"
#include "platform/ui/Slider.h"

#include <functional>
#include <memory>

class RinkData;
class TodayWindowController;
class Venue;

inline constexpr const char* todayOptionsPopoverLayoutName = "TodayOptionsPopoverView";

// The today window's options, shown in a popover from its gear button: rink and venue, fit to
// height or scroll at a scale, the text size, the chime and the colour mode. Every change goes at
// once into the window and its schedule view, which keep it; the popover stores nothing. While
// open it follows the rink list and the chosen rink's venues.
class TodayOptionsPopoverViewController final
    : public std::enable_shared_from_this<TodayOptionsPopoverViewController>,
      platform::InstanceCounted<TodayOptionsPopoverViewController> {
public:
    ~TodayOptionsPopoverViewController();

    // Builds the view on first use and sets its controls from the window; the opener sets
    // `windowController` before.
    std::shared_ptr<platform::View> view();

    void fillRinkPopup();
    void fillVenuePopup();

    void chooseRink();
    void chooseVenue();
    void toggleFitHeight();
    void adjustHeightScaling();
    void increaseScheduleTextSize();
    void decreaseScheduleTextSize();
    void toggleChimeOption();
    // The sender's tag is the raw value of the colour mode.
    void chooseColorMode(const platform::Button& sender);

    void rinkListChanged();
    void venuesChanged(const platform::Notification& notification);

    // Outlets.
    platform::PopUpButton* rinkPopupButton = nullptr;
    platform::PopUpButton* venuePopupButton = nullptr;
    platform::Button* fitHeightCheckbox = nullptr;
    platform::Button* chimeCheckbox = nullptr;
    platform::Button* scheduleDecreaseButton = nullptr;
    platform::Button* scheduleIncreaseButton = nullptr;
    platform::Slider* scaleHeightSlider = nullptr;
    platform::Button* lightButton = nullptr;
    platform::Button* darkButton = nullptr;
    platform::Button* systemPrefButton = nullptr;

    // The window that opened the popover; it closes the popover before it goes.
    TodayWindowController* windowController = nullptr;
    std::shared_ptr<platform::Popover> popover;
    std::shared_ptr<RinkData> chosenRink() const { return rink.lock(); }
    const std::shared_ptr<Venue>& chosenVenue() const { return venue; }

private:
    std::shared_ptr<platform::View> loadView();
    void awakeFromNib();
    TodayWindowController& window() const;

    std::shared_ptr<platform::View> content;
    std::weak_ptr<RinkData> rink;
    std::shared_ptr<Venue> venue;
};

// Opens the options popover of the window below its gear button and answers its controller,
// which the window keeps while the popover is shown. `didClose` runs once the popover has closed.
std::shared_ptr<TodayOptionsPopoverViewController>
showTodayOptionsPopover(TodayWindowController& windowController, platform::Button& gearButton,
                        std::function<void()> didClose);
