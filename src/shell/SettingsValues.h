#pragma once

#include "shell/WindowSettingsProtocol.h"

#include <cstdint>
#include <optional>
#include <string_view>

// Typed reads of saved window settings: none when the key is missing or holds another type.
std::optional<std::int64_t> intSetting(const WindowSettingsProtocol::Settings& settings,
                                       std::string_view key);
std::optional<bool> boolSetting(const WindowSettingsProtocol::Settings& settings, std::string_view key);
// A size or a scale: any number.
std::optional<double> numberSetting(const WindowSettingsProtocol::Settings& settings, std::string_view key);
