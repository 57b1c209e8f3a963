#pragma once

#include "sync/records/ValueTypes.h"

#include <string>
#include <string_view>

// The text that stands in for a file while it downloads or after its download failed: none while
// idle, the given text for a file that arrived but could not be used.
std::string downloadStatusText(const DownloadStatus& status, std::string_view invalidDataText);
