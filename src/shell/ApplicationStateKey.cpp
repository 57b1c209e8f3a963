/*
 * Looks up single keys of the saved state and checks their types before use.
 */
#include "shell/ApplicationStateKey.h"

#include <algorithm>

using platform::Value;

platform::Value::Dictionary windowSettingsInState(const Value::Dictionary& state) {
    const auto found = state.find(ApplicationStateKey::windowSettings);
    if (found == state.end()) return {};
    const Value::Dictionary* settings = found->second.asDictionary();
    // One entry that is not a dictionary discards the whole settings: {"A": {}, "B": 3} gives an
    // empty result, not just "A".
    if (!settings || !std::all_of(settings->begin(), settings->end(),
                                  [](const auto& entry) { return entry.second.asDictionary() != nullptr; }))
        return {};
    return *settings;
}

bool kioskModeInState(const Value::Dictionary& state) {
    const auto found = state.find(ApplicationStateKey::kioskMode);
    return found != state.end() && found->second.asBool().value_or(false);
}
