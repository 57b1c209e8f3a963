#pragma once

#include <string>
#include <vector>

// An alert with one button "OK", shown from any thread: on the main thread it runs modally at once
// and returns when it is dismissed; on any other thread it is handed to the main thread and the
// call returns at once. "ALERT: " with the two texts is printed where the alert shows.
void presentAlert(const std::string& message, const std::string& informativeText);

// Prints the alert's line and runs the alert modally; answers the index of the pressed button.
// Main thread.
int runAlert(const std::string& message, const std::string& informativeText,
             const std::vector<std::string>& buttons);

// Carries one alert to the main thread.
class AlertObject final {
public:
    AlertObject(std::string message, std::string informativeText)
        : message(std::move(message)), informativeText(std::move(informativeText)) {}

    // Runs the alert with its one button. Main thread.
    void showAlert() const { runAlert(message, informativeText, {"OK"}); }

    const std::string message;
    const std::string informativeText;
};
