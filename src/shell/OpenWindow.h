#pragma once

#include "platform/core/Value.h"

#include <string>
#include <vector>

// The runtime class names of the two window controllers that the saved state reopens.
namespace WindowClassName {
inline constexpr const char* mainWindow = "MainWindowController";
inline constexpr const char* todayWindow = "TodayWindowController";
} // namespace WindowClassName

// One open window as "openWindows" lists it: its controller's class name and its current settings.
struct OpenWindow {
    std::string className;
    platform::Value::Dictionary settings;

    bool operator==(const OpenWindow&) const = default;
};

// The value of "openWindows" for windows given front to back: only main and today windows, the
// back-most first, each its settings with "className" set.
platform::Value::Array openWindowsState(const std::vector<OpenWindow>& frontToBack);

// The windows to reopen, back-most first, when "openWindows" is an array of dictionaries. An entry
// whose "className" is not a String naming a main or today window is passed over. Each window's
// settings are its whole entry.
std::vector<OpenWindow> openWindowsInState(const platform::Value::Dictionary& state);
