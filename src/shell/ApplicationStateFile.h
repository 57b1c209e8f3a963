#pragma once

#include "platform/core/Value.h"

#include <filesystem>
#include <functional>
#include <string>

// The "application-state" file of the application-support folder: a keyed archive whose root is a
// dictionary with String keys, read once at launch and written once at quit.
inline constexpr const char* applicationStateFileName = "application-state";

// Receives each failure line, for the application's error log.
using ErrorLogFunction = std::function<void(const std::string&)>;

// The saved state, or an empty dictionary when the file is missing (nothing logged), cannot be read
// or is not an archive of a dictionary (one line logged). Archived objects other than rink stores
// are refused.
platform::Value::Dictionary readApplicationState(const std::filesystem::path& file,
                                                 const ErrorLogFunction& log);

// Archives the state and replaces the file atomically; on failure logs one line, leaves the previous
// file as it was and answers false.
bool writeApplicationState(const std::filesystem::path& file, const platform::Value::Dictionary& state,
                           const ErrorLogFunction& log);
