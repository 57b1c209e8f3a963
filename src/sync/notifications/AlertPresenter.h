#pragma once

#include <functional>
#include <string>
#include <vector>

// One alert of the data layer: its texts and its buttons, the first being the default.
struct AlertRequest {
    std::string message;
    std::string informativeText;
    std::vector<std::string> buttons;
    bool operator==(const AlertRequest&) const = default;
};

// Shows the data layer's alerts. The application shell sets one at start-up; tests record them.
class AlertPresenter {
public:
    using Choice = std::function<void(int buttonIndex)>;

    virtual ~AlertPresenter() = default;
    // Runs on the main thread; calls `chosen` with the index of the button pressed.
    virtual void present(const std::string& message, const std::string& informativeText,
                         const std::vector<std::string>& buttons, Choice chosen) = 0;
};

// The presenter in use, none until one is set.
AlertPresenter* alertPresenter();
void setAlertPresenter(AlertPresenter* presenter);

// From any thread: hands the alert to the presenter on the main thread without waiting.
// With no presenter set the alert is dropped.
void presentAlert(AlertRequest alert, AlertPresenter::Choice chosen = {});
