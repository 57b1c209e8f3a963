#pragma once

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextAttributes.h"
#include "schedule/TodayLayout.h"
#include "sync/records/ValueTypes.h"

#include <functional>
#include <optional>

// The text attributes of the today view's texts.
struct TodayTextAttributes {
    platform::TextAttributes timeLabel;
    platform::TextAttributes name;
    platform::TextAttributes time;
    platform::TextAttributes note;
    platform::TextAttributes resurface;
    platform::TextAttributes resurfaceTime;
};

// Draws one venue's day as rows down the time axis: each session a band in its kind's colour with
// its time range, title, note and duration; the axis's ticks and labels, the column rules and, on
// screen, a thick frame round the row under way. Or the state of the week's download.
struct TodaySchedulePainter {
    platform::Size size;
    const TodayLayout& layout;
    // The week's download state; none when there is no week to show.
    std::optional<DownloadStatus> weekStatus;
    const ScheduleItems& sessions;
    int currentTime = 0;
    bool forPrinting = false;
    platform::Color backgroundColor;
    const TodayTextAttributes& attributes;
    std::function<platform::Color(SessionKind)> sessionColor;

    void draw(platform::GraphicsContext& context, const platform::Rect& dirtyRect) const;

private:
    void drawRow(platform::GraphicsContext& context, const ScheduleItem& session,
                 const platform::Rect& band) const;
    void drawNote(platform::GraphicsContext& context, const ScheduleItem& session, const platform::Rect& band,
                  double titleWidth) const;
    void drawRules(platform::GraphicsContext& context) const;
};
