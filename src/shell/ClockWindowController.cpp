/*
 * Switches the application between real and pretend time by writing pretendOffset, then ticks the
 * clock at once so that the globals and faces follow. The layout builder fills the outlets and
 * routes the picker to setDate() and the radio buttons to setPretend(). From showWindow() until
 * the window closes, the picker is itself one of the clock's faces.
 */
#include "shell/ClockWindowController.h"

#include "platform/core/Clock.h"
#include "platform/ui/Layouts.h"
#include "shell/AppController.h"
#include "shell/ClockTimer.h"
#include "sync/dates/PretendOffset.h"

using platform::Button;
using platform::Rect;

ClockWindowController::ClockWindowController()
    : platform::WindowController(clockLayoutName), isPretending(pretendOffset.load() != 0),
      chosenOffset(pretendOffset.load()) {}

void ClockWindowController::windowDidLoad() {
    platform::Layouts::requireOutlet(clockLayoutName, "datePicker", datePicker);
    platform::Layouts::requireOutlet(clockLayoutName, "realTimeButton", realTimeButton);
    platform::Layouts::requireOutlet(clockLayoutName, "pretendTimeButton", pretendTimeButton);
    showTime();
}

void ClockWindowController::showTime() {
    datePicker->setDateValue(platform::Clock::now() + pretendOffset.load());
}

void ClockWindowController::showWindow() {
    // Comes first because the outlets used below are set by the layout.
    window();
    datePicker->setEnabled(isPretending);
    showTime();
    (isPretending ? pretendTimeButton : realTimeButton)->setState(true);
    // The clock shares ownership of the picker while it is registered; showing the window again
    // does not register it twice.
    clockTimer().addClockFace(std::dynamic_pointer_cast<ClockFaceDatePicker>(datePicker->shared_from_this()));
    platform::WindowController::showWindow();
}

void ClockWindowController::setPretend(const Button& sender) {
    const bool pretend = sender.tag() == pretendTag;
    if (pretend == isPretending) return;
    isPretending = pretend;
    // chosenOffset survives the switch to real time, so going back to pretend time restores it:
    // 3600, then 0, then 3600 again.
    pretendOffset = pretend ? chosenOffset : 0.0;
    datePicker->setEnabled(pretend);
    showTime();
    clockTimer().updateClock();
}

void ClockWindowController::setDate(const platform::DatePicker& sender) {
    // Keeps a distance, not a fixed time, so the pretend time runs on: picking 5000 when the wall
    // clock says 1400 stores 3600.
    chosenOffset = sender.dateValue() - platform::Clock::now();
    pretendOffset = chosenOffset;
    clockTimer().updateClock();
}

void ClockWindowController::windowWillClose(platform::Window&) {
    // Without this the clock would keep the picker alive and go on ticking each second for it.
    clockTimer().removeClockFace(datePicker);
    if (AppController* app = appController()) app->removeWindowController(*this, true);
}

void registerClockLayout() {
    platform::Layouts::registerLayout(clockLayoutName, [](platform::WindowController& owner) {
        auto& controller = dynamic_cast<ClockWindowController&>(owner);
        auto window = std::make_unique<platform::Window>(Rect{120, 120, 300, 110});
        window->setTitle("Clock");
        auto picker = std::make_shared<ClockFaceDatePicker>(Rect{20, 16, 260, 28});
        picker->setAction([&controller](platform::DatePicker& sender) { controller.setDate(sender); });
        auto realTime = std::make_shared<Button>(Rect{20, 60, 120, 28}, "Real Time", Button::Type::radio);
        auto pretendTime =
            std::make_shared<Button>(Rect{150, 60, 130, 28}, "Pretend Time", Button::Type::radio);
        // Only this button gets the tag; setPretend() takes a sender with another tag as real
        // time.
        pretendTime->setTag(ClockWindowController::pretendTag);
        for (const auto& button : {realTime, pretendTime})
            button->setAction([&controller](Button& sender) { controller.setPretend(sender); });
        // The outlets are raw pointers to views the window owns, and must be taken before the
        // moves below empty the shared pointers.
        controller.datePicker = picker.get();
        controller.realTimeButton = realTime.get();
        controller.pretendTimeButton = pretendTime.get();
        platform::View& content = *window->contentView();
        content.addSubview(std::move(picker));
        content.addSubview(std::move(realTime));
        content.addSubview(std::move(pretendTime));
        owner.setWindow(std::move(window));
    });
}
