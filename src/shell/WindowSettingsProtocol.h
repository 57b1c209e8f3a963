#pragma once

#include "platform/core/Value.h"

// A window controller whose settings the application keeps per controller class and in its saved
// state. A settings dictionary holds property-list values; the registry adds "frame" (and the
// launch "className"), which the controller passes over.
class WindowSettingsProtocol {
public:
    using Settings = platform::Value::Dictionary;

    virtual ~WindowSettingsProtocol() = default;
    // The controller's current settings.
    virtual Settings windowSettings() const = 0;
    // Applies saved settings; keys that are missing or of another type are passed over.
    virtual void restoreSettings(const Settings& settings) = 0;
    // Applies the defaults of a window with nothing saved.
    virtual void defaultSettings() = 0;
};
