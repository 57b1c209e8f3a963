#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/core/TimeInterval.h"
#include "platform/ui/View.h"
#include "sync/dates/DayCode.h"
#include "sync/records/ValueTypes.h"

#include <optional>
#include <vector>

// The calendar sidebar of the schedule pane: a strip of months in which a day, or the week or
// month around it, is chosen. Every change of the chosen period posts "CalendarView selection
// changed" with the view as object.
class CalendarView final : public platform::View, platform::InstanceCounted<CalendarView> {
public:
    explicit CalendarView(const platform::Rect& frame = {});
    ~CalendarView() override;

    // Observes the windows' main state, the superview's frame, the colours and the day.
    void awakeFromNib();

    PeriodViewOption periodOption() const { return period; }
    void setPeriodOption(PeriodViewOption option) { period = option; }
    DayCode currentDate() const { return current; }
    void setCurrentDate(DayCode date) { current = date; }
    DayCode firstSelectedDate() const { return firstSelected; }
    DayCode lastSelectedDate() const { return lastSelected; }
    DayCode minimumDate() const { return minimum; }
    DayCode maximumDate() const { return maximum; }
    // The days that can be chosen; a range of more than ten years is cut to its first ten.
    void setDateRange(DayCode minimumDate, DayCode maximumDate);
    const std::vector<double>& monthOffsets() const { return offsets; }
    double columnWidth() const { return colWidth; }
    // Shows the chosen period of the current date.
    void updateSelection(bool animated);
    void scrollToCurrentDate(bool animated);
    // Steps of a day, week or month; two within 0.1 seconds count as one.
    void gotoPrev();
    void gotoNext();
    void gotoToday();
    bool isMainWindow() const { return mainWindow; }
    void setIsMainWindow(bool isMainWindow);
    bool isEnabled() const { return enabled; }
    void setEnabled(bool isEnabled) { enabled = isEnabled; }
    void close();

    // Fits the view to its superview's width and to the strip of months.
    void adjustSize();
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;

private:
    std::size_t monthCount() const { return offsets.empty() ? 0 : offsets.size() - 1; }
    void step(DayCode (*next)(DayCode, PeriodViewOption));
    void chooseDate(DayCode date, bool animated);
    void drawMonth(platform::GraphicsContext& context, std::size_t month, DayCode today);

    DayCode current = 0;
    DayCode firstSelected = 0;
    DayCode lastSelected = 0;
    DayCode minimum = 0;
    DayCode maximum = 0;
    PeriodViewOption period = PeriodViewOption::day;
    bool mainWindow = false;
    std::optional<platform::TimeInterval> prevTime;
    bool enabled = true;
    bool closing = false;
    bool suppressScrolling = false;
    double colWidth = 18;
    std::vector<double> offsets;
};
