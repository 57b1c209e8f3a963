#pragma once

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextAttributes.h"
#include "schedule/WeeklyLayout.h"
#include "sync/records/ValueTypes.h"
#include "sync/records/WeeklySchedule.h"

#include <functional>
#include <optional>

// Draws a weekly page: the sessions of one venue-week in their kinds' colours, the time grid and the
// day separators, and on screen the past days' overlay, today's frame and the selection; or the
// state of the week's download, or "No Rink Selected".
struct WeeklyPagePainter {
    platform::Size size;
    WeeklyLayout layout;
    bool hasRink = false;
    // The week's download state; none when there is no venue-week to show.
    std::optional<DownloadStatus> weekStatus;
    const ScheduleItems& sessions;
    DayCode weekOf = 0;
    DayCode lastDateOfWeek = 0;
    DayCode currentDate = 0;
    DayCode selectedDate = 0;
    bool forPrinting = false;
    bool isMainWindow = false;
    // The session titles, and those of resurface sessions.
    const platform::TextAttributes& nameAttributes;
    const platform::TextAttributes& resurfaceAttributes;
    double fontSize = 9;
    std::function<platform::Color(SessionKind)> sessionColor;

    void draw(platform::GraphicsContext& context, const platform::Rect& dirtyRect) const;

    // The text of a download state; "" for idle.
    static std::string statusText(const DownloadStatus& status);

private:
    void drawSession(platform::GraphicsContext& context, const ScheduleItem& session,
                     const platform::Rect& box) const;
    void drawDayMarks(platform::GraphicsContext& context) const;
};
