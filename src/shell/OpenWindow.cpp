/*
 * Converts between the list of open windows and its saved form, keeping just the two window
 * classes that can be reopened. Writing turns the front-to-back order round, and reading keeps the
 * stored order, so the front-most window comes last in both results.
 */
#include "shell/OpenWindow.h"

#include "shell/ApplicationStateKey.h"

#include <algorithm>
#include <string_view>

using platform::Value;

namespace {

constexpr const char* classNameKey = "className";

bool isReopened(std::string_view className) {
    return className == WindowClassName::mainWindow || className == WindowClassName::todayWindow;
}

} // namespace

platform::Value::Array openWindowsState(const std::vector<OpenWindow>& frontToBack) {
    Value::Array entries;
    // Windows A, B, C from front to back are stored as C, B, A.
    for (auto window = frontToBack.rbegin(); window != frontToBack.rend(); ++window) {
        if (!isReopened(window->className)) continue;
        Value::Dictionary settings = window->settings;
        // Set after the settings are copied, so it replaces a "className" already among them, as
        // in settings that came from openWindowsInState.
        settings[classNameKey] = Value::fromString(window->className);
        entries.push_back(Value::fromDictionary(std::move(settings)));
    }
    return entries;
}

std::vector<OpenWindow> openWindowsInState(const platform::Value::Dictionary& state) {
    const auto found = state.find(ApplicationStateKey::openWindows);
    if (found == state.end()) return {};
    const Value::Array* entries = found->second.asArray();
    // A single entry that is not a dictionary makes the whole list count as empty; this also
    // guarantees that asDictionary below is not null.
    if (!entries || !std::all_of(entries->begin(), entries->end(),
                                 [](const Value& entry) { return entry.asDictionary() != nullptr; }))
        return {};
    std::vector<OpenWindow> windows;
    for (const Value& entry : *entries) {
        const Value* className = entry.find(classNameKey);
        const std::string* name = className ? className->asString() : nullptr;
        // A damaged entry without a class name is passed over like one of another class.
        if (name && isReopened(*name)) windows.push_back({*name, *entry.asDictionary()});
    }
    return windows;
}
