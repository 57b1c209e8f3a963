#include "mainwindow/MainWindowController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Layouts.h"
#include "shell/AppController.h"
#include "shell/NotificationHelpers.h"
#include "shell/SettingsValues.h"
#include "sync/notifications/NotificationNames.h"

#include <array>
#include <utility>

using platform::Value;

namespace {

using FontSize = std::optional<double> MainWindowController::*;

// The remembered text sizes by key, with the older key each falls back to.
struct FontSizeKey {
    const char* key;
    const char* olderKey;
    FontSize field;
};
const std::array<FontSizeKey, 6> fontSizeKeys{{
    {"weeklyFontSizeFit", "fontSizeFit", &MainWindowController::weeklyFontSizeFit},
    {"weeklyFontSizeScroll", "fontSizeScroll", &MainWindowController::weeklyFontSizeScroll},
    {"dailyFontSizeSingleFit", nullptr, &MainWindowController::dailyFontSizeSingleFit},
    {"dailyFontSizeSingleScroll", nullptr, &MainWindowController::dailyFontSizeSingleScroll},
    {"dailyFontSizeMultiFit", nullptr, &MainWindowController::dailyFontSizeMultiFit},
    {"dailyFontSizeMultiScroll", nullptr, &MainWindowController::dailyFontSizeMultiScroll},
}};

constexpr std::int64_t paneCount = 5;

} // namespace

MainWindowController::MainWindowController() : platform::WindowController(mainWindowLayoutName) {}

MainWindowController::~MainWindowController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void MainWindowController::windowDidLoad() {
    platform::NotificationCenter::defaultCenter().addObserver(
        this, NotificationName::checkObservers, nullptr,
        [this](const platform::Notification&) { checkObservers(className()); });
}

void MainWindowController::windowWillClose(platform::Window&) {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    if (AppController* app = appController()) app->removeWindowController(*this, true);
}

WindowSettingsProtocol::Settings MainWindowController::windowSettings() const {
    Settings settings{
        {"rinkID", Value::fromInt64(rinkID)},
        {"currentPaneKind", Value::fromInt64(std::int64_t(currentPaneKind))},
        {"scheduleViewOption", Value::fromInt64(std::int64_t(scheduleViewOption))},
        {"fitVertically", Value::fromBool(fitVertically)},
        {"galleryViewPhotoHeight", Value::fromDouble(galleryViewPhotoHeight)},
        {"albumViewPhotoHeight", Value::fromDouble(albumViewPhotoHeight)},
        {"previewHeight", Value::fromDouble(previewHeight)},
        {"showRinks", Value::fromBool(showRinks)},
        {"showCalendar", Value::fromBool(showCalendar)},
    };
    for (const FontSizeKey& size : fontSizeKeys)
        if (const auto& value = this->*size.field) settings[size.key] = Value::fromDouble(*value);
    return settings;
}

void MainWindowController::restoreSettings(const Settings& settings) {
    if (const auto pane = intSetting(settings, "currentPaneKind"))
        currentPaneKind = *pane >= 0 && *pane < paneCount ? MainWindowPane(*pane) : MainWindowPane::info;
    if (const auto option = intSetting(settings, "scheduleViewOption");
        option && (*option == 0 || *option == 1))
        scheduleViewOption = ScheduleViewOption(*option);
    for (const FontSizeKey& size : fontSizeKeys) {
        auto value = numberSetting(settings, size.key);
        if (!value && size.olderKey) value = numberSetting(settings, size.olderKey);
        if (value) this->*size.field = value;
    }
    if (const auto fit = boolSetting(settings, "fitVertically")) fitVertically = *fit;
    if (const auto height = numberSetting(settings, "galleryViewPhotoHeight"))
        galleryViewPhotoHeight = *height;
    if (const auto height = numberSetting(settings, "albumViewPhotoHeight")) albumViewPhotoHeight = *height;
    if (const auto height = numberSetting(settings, "previewHeight")) previewHeight = *height;
    if (const auto rink = intSetting(settings, "rinkID"); rink && *rink != 0) {
        rinkID = *rink;
        if (const auto show = boolSetting(settings, "showRinks")) showRinks = *show;
    } else {
        showRinks = true;
    }
    if (const auto show = boolSetting(settings, "showCalendar")) showCalendar = *show;
}

// A new controller's fields are already those of a new window.
void MainWindowController::defaultSettings() {}

void registerMainWindowLayout() {
    platform::Layouts::registerLayout(mainWindowLayoutName, [](platform::WindowController& owner) {
        auto window = std::make_unique<platform::Window>(platform::Rect{60, 50, 720, 500});
        window->setTitle("Glissara");
        owner.setWindow(std::move(window));
    });
}
