#pragma once

#include "platform/core/InstanceCounted.h"
#include "shell/PagedView.h"

// A page of the schedule pager that shows one venue's week.
class WeeklyScheduleView final : public PagedView, platform::InstanceCounted<WeeklyScheduleView> {
public:
    using PagedView::PagedView;

    // Scrolls the page to its current time of day.
    void scrollToTime() {}
    std::string description() const override { return "WeeklyScheduleView"; }
};
