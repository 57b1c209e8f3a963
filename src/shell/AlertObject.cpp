#include "shell/AlertObject.h"

#include "platform/core/MainThread.h"
#include "platform/core/Trace.h"
#include "platform/ui/Alert.h"

void presentAlert(const std::string& message, const std::string& informativeText) {
    AlertObject alert(message, informativeText);
    if (platform::MainThread::isCurrent())
        alert.showAlert();
    else
        platform::MainThread::post([alert = std::move(alert)] { alert.showAlert(); });
}

void AlertObject::showAlert() const {
    platform::trace("ALERT: " + message + " " + informativeText + "\n");
    platform::Alert alert;
    alert.setMessageText(message);
    alert.setInformativeText(informativeText);
    alert.addButton("OK");
    alert.runModal();
}
