#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/WindowController.h"
#include "shell/WindowSettingsProtocol.h"

#include <cstdint>
#include <optional>

inline constexpr const char* mainWindowLayoutName = "MainWindow";

enum class MainWindowPane : std::int8_t { info, schedule, notices, photos, documents };
enum class ScheduleViewOption : std::int8_t { weekly, daily };

// The main window's controller: the window with its settings, kept by the application per class
// and in its saved state.
class MainWindowController final : public platform::WindowController,
                                   public WindowSettingsProtocol,
                                   platform::InstanceCounted<MainWindowController> {
public:
    MainWindowController();
    ~MainWindowController() override;

    void windowDidLoad() override;
    // Stops observing, then hands the window's settings and frame to the registry.
    void windowWillClose(platform::Window& window) override;

    Settings windowSettings() const override;
    // Also reads the older "fontSizeFit" and "fontSizeScroll" for the weekly sizes. Without a rink
    // the rink list is shown, so that the user can pick one.
    void restoreSettings(const Settings& settings) override;
    void defaultSettings() override;

    // The settings, at the values of a new window.
    std::int64_t rinkID = 0;
    MainWindowPane currentPaneKind = MainWindowPane::info;
    ScheduleViewOption scheduleViewOption = ScheduleViewOption::weekly;
    bool fitVertically = true;
    double galleryViewPhotoHeight = 200;
    double albumViewPhotoHeight = 200;
    double previewHeight = 200;
    bool showRinks = true;
    bool showCalendar = true;
    // Text sizes the user chose; none until then.
    std::optional<double> weeklyFontSizeFit;
    std::optional<double> weeklyFontSizeScroll;
    std::optional<double> dailyFontSizeSingleFit;
    std::optional<double> dailyFontSizeSingleScroll;
    std::optional<double> dailyFontSizeMultiFit;
    std::optional<double> dailyFontSizeMultiScroll;
};

// Registers the window layout "MainWindow".
void registerMainWindowLayout();
