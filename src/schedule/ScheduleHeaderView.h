#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "shell/ScheduleViewOption.h"
#include "sync/dates/DayCode.h"

// The row above the schedule pages with the titles of their columns: the days of the week, today
// named by the machine's day, or the chosen venues of a day in the daily pages' order. It places
// them over the current page's columns, which it asks the window for at every drawing.
class ScheduleHeaderView final : public platform::View, platform::InstanceCounted<ScheduleHeaderView> {
public:
    using View::View;
    ~ScheduleHeaderView() override;

    ScheduleWindowProtocol* windowController() const { return owner; }
    // Not owned; close drops it.
    void setWindowController(ScheduleWindowProtocol* controller) { owner = controller; }
    ScheduleViewOption scheduleViewOption() const { return option; }
    // Redraws when the option changes.
    void setScheduleViewOption(ScheduleViewOption scheduleViewOption);
    // The Sunday of the week shown, or the day shown; 0 draws nothing. Redraws when it changes.
    DayCode date() const { return shownDate; }
    void setDate(DayCode date);

    // Redraws on every change of the machine's day.
    void awakeFromNib();
    // Stops observing and drops the window.
    void close();

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;

private:
    void drawWeeklyTitles(platform::GraphicsContext& context, const HeaderColumns& columns) const;
    void drawDailyTitles(platform::GraphicsContext& context, const HeaderColumns& columns) const;

    ScheduleWindowProtocol* owner = nullptr;
    ScheduleViewOption option = ScheduleViewOption::weekly;
    DayCode shownDate = 0;
};
