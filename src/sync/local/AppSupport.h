#pragma once

#include <filesystem>

// The application-support folder, root of every cached file, of the error log and of the
// saved state. The application shell sets it at start-up; tests set a temporary folder.
std::filesystem::path appSupportURL();
void setAppSupportURL(std::filesystem::path folder);
