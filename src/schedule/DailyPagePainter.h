#pragma once

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextAttributes.h"
#include "schedule/DailyLayout.h"
#include "sync/records/WeeklySchedule.h"

#include <functional>
#include <vector>

// Draws a daily page: each chosen venue's sessions of the day in their kinds' colours in its
// column, the time grid and the column separators, and on screen the past day's shading; or
// "No Rink Selected".
struct DailyPagePainter {
    platform::Size size;
    DailyLayout layout;
    SingleVenueColumns innerColumns;
    bool hasRink = false;
    // The sessions of each venue column, left to right.
    const std::vector<ScheduleItems>& columns;
    DayCode showingDate = 0;
    DayCode currentDate = 0;
    bool forPrinting = false;
    // The session texts, and those of resurface sessions.
    const platform::TextAttributes& nameAttributes;
    const platform::TextAttributes& resurfaceAttributes;
    std::function<platform::Color(SessionKind)> sessionColor;

    void draw(platform::GraphicsContext& context, const platform::Rect& dirtyRect) const;

private:
    void drawSession(platform::GraphicsContext& context, const ScheduleItem& session,
                     const platform::Rect& box) const;
    void drawSingleVenueTexts(platform::GraphicsContext& context, const ScheduleItem& session,
                              const platform::Rect& box) const;
};
