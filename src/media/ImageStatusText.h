#pragma once

#include "platform/ui/Rect.h"
#include "sync/records/ValueTypes.h"

#include <optional>
#include <string>

namespace platform {
class GraphicsContext;
struct TextAttributes;
} // namespace platform

// The text shown in place of an image version that is not at hand, by the state of its file;
// "No Image" when nothing was stored for the version (none).
std::string imageStatusText(const std::optional<DownloadStatus>& status);

// The status text framed in grid colour, centred vertically and inset on both sides.
void drawImageStatus(platform::GraphicsContext& context, const std::string& status,
                     const platform::Rect& frame, double textInset,
                     const platform::TextAttributes& attributes);
