#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/core/Notification.h"
#include "platform/core/TimeZone.h"
#include "platform/ui/ActionTarget.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/WindowController.h"
#include "schedule/ChimeWindowProtocol.h"
#include "schedule/TimeAxis.h"
#include "shell/RefreshDelegateProtocol.h"
#include "shell/TodayWindowProtocol.h"
#include "shell/WindowObjectProtocol.h"
#include "shell/WindowSettingsProtocol.h"
#include "sync/dates/DayCode.h"
#include "sync/records/ValueTypes.h"
#include "sync/records/WeeklySchedule.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Button;
class Label;
class Popover;
class ScrollView;
class Sound;
} // namespace platform
class BoxView;
class ImageDisplayView;
class InfoView;
class RinkInfo;
class RefreshStatusViewController;
class TodayOptionsPopoverViewController;
class TodayScheduleView;

inline constexpr const char* todayWindowLayoutName = "TodayWindow";

// The today window's controller: one rink's venue for the current day beside the rink's clock in
// the rink's zone, the rink's logo and names, the chime at session changes, a light, dark or system
// colour mode and the refresh-status and options popovers. It owns no rink data and reaches its
// views through the outlets of the layout "TodayWindow". Its settings are kept by the application
// per class and in its saved state.
class TodayWindowController final : public platform::WindowController,
                                    public platform::ActionTarget,
                                    public WindowSettingsProtocol,
                                    public WindowObjectProtocol,
                                    public RefreshDelegateProtocol,
                                    public TodayWindowProtocol,
                                    public ChimeWindowProtocol,
                                    platform::InstanceCounted<TodayWindowController> {
public:
    TodayWindowController();
    ~TodayWindowController() override;

    // Observers, the logo's provider, the clock's font, the colours and the kiosk close button.
    void windowDidLoad() override;
    // Refused while a popover is open, except at the quit, which closes the popovers first.
    bool windowShouldClose(platform::Window& window) override;
    // Stops observing and closes the schedule view, then hands the window's settings to the
    // registry: with its frame, except in kiosk mode, where the window's place is not the user's.
    void windowWillClose(platform::Window& window) override;
    // While the window is main in kiosk mode, the idle pointer hides.
    void windowDidBecomeMain(platform::Window& window) override;
    void windowDidResignMain(platform::Window& window) override;
    // Every key plays "Tink" and goes no further.
    void keyDown(const platform::Event& event) override;

    Settings windowSettings() const override;
    // A "rinkID" of 0 shows no rink. A saved venue waits for the rink's venues when they are not
    // known yet. Sizes are held to their controls' ranges. A "colorMode" outside 0 to 2 gives the
    // system's mode; without one, the older Bool "darkOption" chooses dark or the system's mode.
    void restoreSettings(const Settings& settings) override;
    // The first recent rink and its first venue, fit height and the chime on, the system's mode.
    void defaultSettings() override;
    const void* windowObject() const override { return chosenRink().get(); }

    // TodayWindowProtocol
    std::shared_ptr<RinkData> chosenRink() const override { return rink.lock(); }
    void setChosenRink(const std::shared_ptr<RinkData>& chosen) override { rink = chosen; }
    // Reads the rink's main file, marks it viewed, checks its refresh and takes its first venue.
    void rinkSelected() override;
    void selectVenue(const std::shared_ptr<Venue>& venue) override;
    std::shared_ptr<Venue> chosenVenue() const { return venue.lock(); }

    // ChimeWindowProtocol: on with the chime option.
    bool chimeIsOn() const override { return chimeOption; }

    // RefreshDelegateProtocol: the status popovers' flip between their two kinds.
    void showRefreshPopover(std::shared_ptr<RefreshableProtocol> dataSource,
                            std::shared_ptr<platform::Button> button) override;

    // The refresh button: the chosen rink's status popover, or, when one is open, its close.
    void showRefreshRinkStatus();
    void showRefreshStatus(const std::shared_ptr<RinkData>& rink,
                           const std::shared_ptr<platform::Button>& button);
    // The popover that fits the source's state, unless that kind is open already.
    void reopenRefreshStatus(std::shared_ptr<RefreshableProtocol> dataSource,
                             std::shared_ptr<platform::Button> button);
    // The gear button: the options popover, or, when it is open, its close.
    void changeSettings();
    void showOptionsPopover();
    void closePopovers();
    // The day on one page, in fit-height mode, without the marker; also the menus' "printWindow".
    void printWindow();

    // The chosen venue's sessions of the current day, their range and the session under way.
    void loadData();
    // The first session that has not ended by the minute, when it has begun.
    std::shared_ptr<const ScheduleItem> itemAtTime(int minute) const;
    // The rink's zone, or the machine's when the rink names none that is known; then a tick.
    void setTimeZone();
    // The clock's tick: the clock's texts, the schedule's day and minute, the chime, a new day.
    void timeChanged();
    void updateInfoText();
    void applyColorMode();
    // The caution image while the chosen rink is in error, else the refresh image.
    void updateRefreshImage();
    bool isAwaitingData() const { return awaitingData; }

    // Outlets: views of the layout, not owned.
    BoxView* contentBox = nullptr;
    ImageDisplayView* logoView = nullptr;
    InfoView* infoView = nullptr;
    platform::Label* timeField = nullptr;
    platform::Label* dateField = nullptr;
    TodayScheduleView* todayScheduleView = nullptr;
    platform::ScrollView* todayScheduleScrollView = nullptr;
    platform::Button* refreshButton = nullptr;
    platform::Button* gearButton = nullptr;
    platform::Button* closeWindowButton = nullptr;

    platform::TimeZone timeZone = platform::TimeZone::defaultZone();
    DayCode currentDate = 0;
    int currentTime = 0;
    int startOfDay = 0;
    int endOfDay = 0;
    ScheduleItems todayScheduleItems;
    std::shared_ptr<const ScheduleItem> currentItem;
    bool showingRefreshPopover = false;
    bool showingCautionPopover = false;
    bool showingOptionsPopover = false;
    bool chimeOption = false;
    ColorMode colorMode = ColorMode::useSystemPref;
    platform::TextAttributes rinkNameAttr;
    platform::TextAttributes venueNameAttr;

private:
    void observeNotifications();
    void setCursorHiding(bool enable);
    // The chosen rink's venues changed: a window without a venue takes the one it waits for, else
    // the first.
    void venuesChanged();
    void requestLoad();
    bool concernsRink(const platform::Notification& notification) const;
    bool concernsRinkID(const platform::Notification& notification) const;
    // The window shows the dark look: dark mode, or the system's mode while the system is dark.
    bool isDark() const;
    std::shared_ptr<platform::Button> shared(platform::Button* button) const;
    // A text field of the chosen rink's info, read under the rink list's lock; none without one.
    std::optional<std::string> rinkInfoText(std::string RinkInfo::*field) const;
    // The range of the previous day of the chosen venue, when its sessions are at hand.
    std::optional<DayRange> previousDayRange(DayCode day) const;

    std::weak_ptr<RinkData> rink;
    std::weak_ptr<Venue> venue;
    // A saved venue of a rink whose venues are not known yet.
    std::int64_t awaitedVenueID = 0;
    // The last day loaded with its sessions at hand, and its range, by which the clock's ticks
    // after midnight are judged; 0 while none is, at first and after a change of venue.
    DayCode loadedDate = 0;
    DayRange loadedRange;
    bool awaitingData = false;
    std::shared_ptr<RefreshStatusViewController> statusPopover;
    std::shared_ptr<TodayOptionsPopoverViewController> optionsPopover;
    std::shared_ptr<platform::Sound> keySound;
};

// Registers the window layout "TodayWindow".
void registerTodayWindowLayout();
