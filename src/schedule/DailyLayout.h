#pragma once

#include "platform/ui/Rect.h"
#include "schedule/TimeAxis.h"

#include <optional>

// Where a daily page puts things: a label column after the left margin, one column per chosen
// venue to the right margin, and the time axis from y 15.
struct DailyLayout {
    static constexpr double axisTop = 15;
    // The scroll offset of a daily page (see scrollTargetY): the axis top and the default space
    // below the last line.
    static constexpr double scrollOffset = 27;

    bool reducedSize = false;
    double leftMargin = 12;
    double labelColumnWidth = 35;
    // 0 without a chosen venue: the page then shows the axis with a single separator.
    double columnWidth = 0;
    int venueCount = 0;
    TimeAxis axis;

    // The layout of a frame: reduced below leftMargin + 525 + rightMargin points of width; the day
    // fitted into the height above bottomMargin, or at the scrolling scale.
    static DailyLayout forFrame(platform::Size frame, double leftMargin, double rightMargin,
                                double bottomMargin, bool fitVertically, DayRange range, int venueCount);

    // The left edge of the first column and the right edge of the last.
    double columnsStart() const { return leftMargin + labelColumnWidth; }
    double columnX(int column) const { return columnsStart() + columnWidth * column; }
    double columnsEnd() const { return columnX(venueCount); }
    platform::Rect sessionBox(int column, std::int64_t time, std::int64_t duration) const;

    // The venue column and minute of a point inside the grid; none elsewhere or without a venue.
    // The column is kept inside the venues, so that a rounding at the right edge never names a
    // column past the last.
    struct GridPoint {
        int column;
        int minute;
        bool operator==(const GridPoint&) const = default;
    };
    std::optional<GridPoint> gridPointAt(platform::Point p) const;
};

// The inner columns of a single-venue box: the widest time and duration texts plus 32, at least 50
// and 40. A width of 0 means no text of that kind was measured.
struct SingleVenueColumns {
    double timeColWidth = 50;
    double durationColWidth = 40;

    static SingleVenueColumns forWidestTexts(double widestTime, double widestDuration);

    // The rectangles of a box's three texts, each of height h centred in the box; the duration
    // ends 16 points inside the box's right edge.
    platform::Rect timeRect(const platform::Rect& box, double h) const;
    platform::Rect durationRect(const platform::Rect& box, double columnWidth, double h) const;
    // The title's width between the time and the duration columns; never below 0.
    double titleWidth(double columnWidth) const;
    platform::Rect titleRect(const platform::Rect& box, double columnWidth, double h) const;
};
