#pragma once

#include "sync/records/ValueTypes.h"

#include <optional>
#include <string>

// The text shown in place of an image version that is not at hand, by the state of its file;
// "No Image" when nothing was stored for the version (none).
std::string imageStatusText(const std::optional<DownloadStatus>& status);
