/*
 * Installs itself as the data layer's alert presenter and URL opener when built, and withdraws
 * when destroyed.
 */
#include "shell/DataLayerServices.h"

#include "platform/ui/Workspace.h"
#include "shell/AlertObject.h"

DataLayerServices::DataLayerServices() {
    setAlertPresenter(this);
    setUrlOpener(this);
}

DataLayerServices::~DataLayerServices() {
    // A handler that another object has installed since then stays in place.
    if (alertPresenter() == this) setAlertPresenter(nullptr);
    if (urlOpener() == this) setUrlOpener(nullptr);
}

void DataLayerServices::present(const std::string& message, const std::string& informativeText,
                                const std::vector<std::string>& buttons, Choice chosen) {
    // The callback runs only after runAlert has returned the button.
    const int pressed = runAlert(message, informativeText, buttons);
    if (chosen) chosen(pressed);
}

void DataLayerServices::openUrl(const std::string& url) {
    platform::Workspace::openUrl(url);
}
