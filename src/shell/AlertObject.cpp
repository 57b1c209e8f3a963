/*
 * Shows modal alerts, with presentAlert choosing between running one at once and posting it to the
 * main thread.
 */
#include "shell/AlertObject.h"

#include "platform/core/MainThread.h"
#include "platform/core/Trace.h"
#include "platform/ui/Alert.h"

void presentAlert(const std::string& message, const std::string& informativeText) {
    AlertObject alert(message, informativeText);
    // The posted closure holds its own AlertObject, so the texts outlive this call.
    if (platform::MainThread::isCurrent())
        alert.showAlert();
    else
        platform::MainThread::post([alert = std::move(alert)] { alert.showAlert(); });
}

int runAlert(const std::string& message, const std::string& informativeText,
             const std::vector<std::string>& buttons) {
    platform::trace("ALERT: " + message + " " + informativeText + "\n");
    platform::Alert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informativeText);
    // Buttons are added in list order, which gives the answered index its meaning.
    for (const std::string& title : buttons)
        alert.addButton(title);
    return alert.runModal();
}
