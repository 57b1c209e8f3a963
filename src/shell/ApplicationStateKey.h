#pragma once

#include "platform/core/Value.h"

// The application's own keys of the saved state (the data model keeps its keys in the same
// dictionary). A key that is missing or of another type is passed over.
namespace ApplicationStateKey {
inline constexpr const char* openWindows = "openWindows";
inline constexpr const char* windowSettings = "windowSettings";
inline constexpr const char* kioskMode = "kioskMode";
} // namespace ApplicationStateKey

// The settings per window-controller class name when "windowSettings" is a dictionary of
// dictionaries; else empty.
platform::Value::Dictionary windowSettingsInState(const platform::Value::Dictionary& state);

// "kioskMode" when it is a Bool; else false.
bool kioskModeInState(const platform::Value::Dictionary& state);
