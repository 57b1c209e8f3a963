#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/Button.h"
#include "platform/ui/WindowController.h"
#include "shell/ClockFaceDatePicker.h"

inline constexpr const char* clockLayoutName = "Clock";

// The debug window that sets the pretend time: real time, or a date and time of the user's choice
// that the whole application then takes as now. The chosen offset is kept while real time is shown,
// so that choosing pretend time again restores it.
class ClockWindowController final : public platform::WindowController,
                                    platform::InstanceCounted<ClockWindowController> {
public:
    // The tag of the pretend-time button; the real-time button has another.
    static constexpr int pretendTag = 1;

    ClockWindowController();

    void windowDidLoad() override;
    // Shows the mode and the time, and has the clock tick the picker every second.
    void showWindow() override;
    void windowWillClose(platform::Window& window) override;

    // The action of both radio buttons.
    void setPretend(const platform::Button& sender);
    // The action of the date picker.
    void setDate(const platform::DatePicker& sender);

    bool pretendMode() const { return isPretending; }
    platform::TimeInterval pretendDateOffset() const { return chosenOffset; }

    // Outlets, connected by the layout.
    ClockFaceDatePicker* datePicker = nullptr;
    platform::Button* realTimeButton = nullptr;
    platform::Button* pretendTimeButton = nullptr;

private:
    void showTime();

    bool isPretending;
    platform::TimeInterval chosenOffset;
};

// Registers the window layout "Clock".
void registerClockLayout();
