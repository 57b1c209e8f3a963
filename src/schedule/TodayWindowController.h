#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/WindowController.h"
#include "schedule/ChimeWindowProtocol.h"
#include "shell/TodayWindowProtocol.h"
#include "shell/WindowSettingsProtocol.h"
#include "sync/records/ValueTypes.h"

#include <cstdint>
#include <memory>

inline constexpr const char* todayWindowLayoutName = "TodayWindow";

// The today window's controller: the window with its settings, kept by the application per class
// and in its saved state.
class TodayScheduleView;

class TodayWindowController final : public platform::WindowController,
                                    public WindowSettingsProtocol,
                                    public TodayWindowProtocol,
                                    public ChimeWindowProtocol,
                                    platform::InstanceCounted<TodayWindowController> {
public:
    TodayWindowController();
    ~TodayWindowController() override;

    void windowDidLoad() override;
    // Stops observing, then hands the window's settings to the registry: with its frame, except in
    // kiosk mode, where the window's place is not the user's choice.
    void windowWillClose(platform::Window& window) override;

    Settings windowSettings() const override;
    // A "colorMode" outside 0 to 2 gives the system's mode; without one, the older Bool
    // "darkOption" chooses dark or the system's mode.
    void restoreSettings(const Settings& settings) override;
    // Fit height and the chime on, the system's colour mode.
    void defaultSettings() override;

    std::shared_ptr<RinkData> chosenRink() const override { return rink.lock(); }
    void setChosenRink(const std::shared_ptr<RinkData>& chosen) override { rink = chosen; }
    // Takes the chosen rink's ID.
    void rinkSelected() override;
    // Takes the venue's ID; none gives 0.
    void selectVenue(const std::shared_ptr<Venue>& venue) override;
    // None while the window shows no venue, or once the venue has gone.
    std::shared_ptr<Venue> chosenVenue() const { return venue.lock(); }
    // The window takes the look of its colour mode.
    void applyColorMode();

    // Outlet.
    TodayScheduleView* todayScheduleView = nullptr;

    std::int64_t rinkID = 0;
    // Restored only together with a rink.
    std::int64_t venueID = 0;
    bool fitHeight = false;
    double heightScaleFactor = 1.0;
    double scheduleFontSizeFit = 12;
    double scheduleFontSizeScroll = 14;
    bool chimeOption = false;

    // ChimeWindowProtocol: on with the chime option.
    bool chimeIsOn() const override { return chimeOption; }
    ColorMode colorMode = ColorMode::useSystemPref;

private:
    std::weak_ptr<RinkData> rink;
    std::weak_ptr<Venue> venue;
};

// Registers the window layout "TodayWindow".
void registerTodayWindowLayout();
