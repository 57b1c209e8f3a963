/*
 * Looks up a saved setting by key and converts it to the wanted type, with an empty optional for a
 * missing key.
 */
#include "shell/SettingsValues.h"

using platform::Value;

namespace {
// The pointer leads into the settings themselves, so it must not outlive them or the entry.
const Value* find(const WindowSettingsProtocol::Settings& settings, std::string_view key) {
    const auto found = settings.find(key);
    return found == settings.end() ? nullptr : &found->second;
}
} // namespace

std::optional<std::int64_t> intSetting(const WindowSettingsProtocol::Settings& settings,
                                       std::string_view key) {
    const Value* value = find(settings, key);
    return value ? value->asInt() : std::nullopt;
}

std::optional<bool> boolSetting(const WindowSettingsProtocol::Settings& settings, std::string_view key) {
    const Value* value = find(settings, key);
    return value ? value->asBool() : std::nullopt;
}

std::optional<double> numberSetting(const WindowSettingsProtocol::Settings& settings, std::string_view key) {
    const Value* value = find(settings, key);
    if (!value) return std::nullopt;
    // Whole numbers count as well: a size saved as the integer 640 comes back as 640.0.
    if (const auto real = value->asDouble()) return real;
    if (const auto integer = value->asInt()) return double(*integer);
    return std::nullopt;
}
