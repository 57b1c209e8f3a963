#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Window;

// A message with an informative text and buttons. The answer is the index of
// the pressed button in the order the buttons were added: the first button
// (index 0) is the default one (Return), a button titled "Cancel" answers
// Escape. An alert without buttons gets one titled "OK".
class Alert final {
public:
    // Answers an alert in place of a person: gets the alert, returns the
    // index of the button to press. Tests set one (the test seam); with none
    // set, alerts are shown.
    using AutoResponder = std::function<int(const Alert& alert)>;
    static void setAutoResponder(AutoResponder responder);

    const std::string& messageText() const { return message; }
    void setMessageText(std::string text) { message = std::move(text); }
    const std::string& informativeText() const { return information; }
    void setInformativeText(std::string text) { information = std::move(text); }
    void addButton(std::string title) { titles.push_back(std::move(title)); }
    const std::vector<std::string>& buttonTitles() const { return titles; }

    // Shows the alert in its own modal loop and answers the pressed button.
    int runModal();
    // Shows the alert on the window without blocking; the completion gets the
    // pressed button later, from the event loop.
    void beginSheetModalForWindow(Window& window, std::function<void(int button)> completion);

private:
    void ensureButton();

    std::string message;
    std::string information;
    std::vector<std::string> titles;
};

} // namespace platform
