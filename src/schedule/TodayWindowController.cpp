#include "schedule/TodayWindowController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/Window.h"
#include "schedule/TodayLayout.h"
#include "shell/AppController.h"
#include "shell/KioskMode.h"
#include "shell/NotificationHelpers.h"
#include "shell/SettingsValues.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

using platform::Value;

TodayWindowController::TodayWindowController() : platform::WindowController(todayWindowLayoutName) {}

TodayWindowController::~TodayWindowController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void TodayWindowController::windowDidLoad() {
    platform::NotificationCenter::defaultCenter().addObserver(
        this, NotificationName::checkObservers, nullptr,
        [this](const platform::Notification&) { checkObservers(className()); });
}

void TodayWindowController::rinkSelected() {
    const auto chosen = chosenRink();
    rinkID = chosen ? chosen->rinkID : 0;
}

void TodayWindowController::selectVenue(const std::shared_ptr<Venue>& venue) {
    this->venue = venue;
    venueID = venue ? venue->venueID : 0;
}

void TodayWindowController::applyColorMode() {
    std::optional<platform::Appearance::Name> look;
    if (colorMode == ColorMode::light) look = platform::Appearance::Name::light;
    if (colorMode == ColorMode::dark) look = platform::Appearance::Name::dark;
    window()->setAppearance(look);
}

void TodayWindowController::windowWillClose(platform::Window&) {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (AppController* app = appController()) app->removeWindowController(*this, !kioskMode);
}

WindowSettingsProtocol::Settings TodayWindowController::windowSettings() const {
    return {
        {"rinkID", Value::fromInt64(rinkID)},
        {"venueID", Value::fromInt64(venueID)},
        {"fitHeight", Value::fromBool(fitHeight)},
        {"heightScaleFactor", Value::fromDouble(heightScaleFactor)},
        {"scheduleFontSizeFit", Value::fromDouble(scheduleFontSizeFit)},
        {"scheduleFontSizeScroll", Value::fromDouble(scheduleFontSizeScroll)},
        {"chimeOption", Value::fromBool(chimeOption)},
        {"colorMode", Value::fromInt64(std::int64_t(colorMode))},
    };
}

void TodayWindowController::restoreSettings(const Settings& settings) {
    if (const auto rink = intSetting(settings, "rinkID")) {
        rinkID = *rink;
        if (const auto venue = intSetting(settings, "venueID"); venue && rinkID != 0) venueID = *venue;
    }
    if (const auto fit = boolSetting(settings, "fitHeight")) fitHeight = *fit;
    // The saved state is a file on disk: a stray number would make the day thousands of points tall.
    if (const auto scale = numberSetting(settings, "heightScaleFactor"))
        heightScaleFactor = restoredSize(*scale, leastHeightScale, largestHeightScale, 1.0);
    if (const auto size = numberSetting(settings, "scheduleFontSizeFit"))
        scheduleFontSizeFit = restoredSize(*size, smallestTodayTextSize, largestTodayTextSize, 12);
    if (const auto size = numberSetting(settings, "scheduleFontSizeScroll"))
        scheduleFontSizeScroll = restoredSize(*size, smallestTodayTextSize, largestTodayTextSize, 14);
    if (const auto chime = boolSetting(settings, "chimeOption")) chimeOption = *chime;
    if (const auto mode = intSetting(settings, "colorMode"))
        colorMode = colorModeFromRaw(*mode).value_or(ColorMode::useSystemPref);
    else if (boolSetting(settings, "darkOption").value_or(false))
        colorMode = ColorMode::dark;
    else
        colorMode = ColorMode::useSystemPref;
}

void TodayWindowController::defaultSettings() {
    fitHeight = true;
    chimeOption = true;
    colorMode = ColorMode::useSystemPref;
}

void registerTodayWindowLayout() {
    platform::Layouts::registerLayout(todayWindowLayoutName, [](platform::WindowController& owner) {
        auto window = std::make_unique<platform::Window>(platform::Rect{120, 70, 380, 480});
        window->setTitle("Today");
        owner.setWindow(std::move(window));
    });
}
