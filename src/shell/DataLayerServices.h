#pragma once

#include "sync/notifications/AlertPresenter.h"
#include "sync/notifications/UrlOpener.h"

// What the data layer asks of the shell: its alerts shown as the shell's modal alerts, and web
// pages opened in the user's browser. Set while the application delegate lives.
class DataLayerServices final : public AlertPresenter, public UrlOpener {
public:
    DataLayerServices();
    ~DataLayerServices() override;
    DataLayerServices(const DataLayerServices&) = delete;
    DataLayerServices& operator=(const DataLayerServices&) = delete;

    void present(const std::string& message, const std::string& informativeText,
                 const std::vector<std::string>& buttons, Choice chosen) override;
    void openUrl(const std::string& url) override;
};
