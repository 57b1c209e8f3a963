/*
 * Supplies the text styles, time strings and corner mark used in drawing sessions. The styles are
 * built once and handed out by reference, while the strings are made anew from minutes at each
 * call.
 */
#include "schedule/ScheduleText.h"

#include "platform/ui/BezierPath.h"
#include "platform/ui/GraphicsContext.h"
#include "shell/SharedStyles.h"
#include "sync/dates/TimeText.h"

#include <fmt/format.h>

using platform::Color;
using platform::TextAttributes;

// The statics live until the program ends, so callers such as TimeGrid may keep the reference.
// Printing takes precedence over the reduced layout.
const TextAttributes& sessionLabelAttributes(bool forPrinting, bool reduced) {
    static const TextAttributes screen{platform::Font::systemFont(10), Color::labelColor(),
                                       leftParagraphStyle()};
    static const TextAttributes screenReduced{platform::Font::systemFont(9), Color::labelColor(),
                                              leftParagraphStyle()};
    static const TextAttributes paper{platform::Font::systemFont(7), Color::black(), leftParagraphStyle()};
    return forPrinting ? paper : reduced ? screenReduced : screen;
}

// A time of 315 with a duration of 75 gives "5:15 - 6:30".
std::string sessionTimeRangeText(std::int64_t time, std::int64_t duration) {
    return hoursMinutesString(int(time)) + " - " + hoursMinutesString(int(time + duration));
}

// Hours are not padded and do not wrap at a day: 65 gives "1:05" and 1500 gives "25:00".
std::string sessionDurationText(std::int64_t duration) {
    return fmt::format("{}:{:02}", duration / 60, duration % 60);
}

void drawNoteMarker(platform::GraphicsContext& context, platform::Point topRight) {
    platform::BezierPath corner;
    corner.moveTo(topRight);
    // The triangle runs left along the top edge and down the right one: from (100, 20) it reaches
    // (88, 20) and (100, 32).
    corner.lineTo({topRight.x - noteMarkerSize, topRight.y});
    corner.lineTo({topRight.x, topRight.y + noteMarkerSize});
    corner.closePath();
    context.setFillColor(Color::fromWhite(0.3, 0.5));
    context.fillPath(corner);
}
