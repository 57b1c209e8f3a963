#pragma once

#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextLayout.h"

// What the schedule painters draw their texts with.

inline constexpr platform::TextDrawingOptions lineFragmentDrawing = platform::usesLineFragmentOrigin;
inline constexpr platform::TextDrawingOptions truncatedDrawing =
    platform::usesLineFragmentOrigin | platform::truncatesLastVisibleLine;
// The side of the corner mark of a session with a note.
inline constexpr double noteMarkerSize = 12;

// The time labels and session texts: 10 points on screen (9 in the reduced layout), 7 in black on paper.
const platform::TextAttributes& sessionLabelAttributes(bool forPrinting, bool reduced);
