#pragma once

#include "platform/ui/Point.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextLayout.h"

#include <cstdint>
#include <string>

namespace platform {
class GraphicsContext;
}

// What the schedule painters draw their texts with, the texts of a session's times and its note mark.

inline constexpr platform::TextDrawingOptions lineFragmentDrawing = platform::usesLineFragmentOrigin;
inline constexpr platform::TextDrawingOptions truncatedDrawing =
    platform::usesLineFragmentOrigin | platform::truncatesLastVisibleLine;
// The side of the corner mark of a session with a note.
inline constexpr double noteMarkerSize = 12;

// The time labels and session texts: 10 points on screen (9 in the reduced layout), 7 in black on paper.
const platform::TextAttributes& sessionLabelAttributes(bool forPrinting, bool reduced);

// "h:mm - h:mm" of a session's start and end, and "h:mm" of its length.
std::string sessionTimeRangeText(std::int64_t time, std::int64_t duration);
std::string sessionDurationText(std::int64_t duration);

// The grey corner mark of a session with a note, in the corner at topRight.
void drawNoteMarker(platform::GraphicsContext& context, platform::Point topRight);
