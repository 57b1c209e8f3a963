#pragma once

#include "platform/core/InstanceCounted.h"
#include "shell/PagedView.h"

// A page of the schedule pager that shows one day across the chosen venues.
class DailyScheduleView final : public PagedView, platform::InstanceCounted<DailyScheduleView> {
public:
    using PagedView::PagedView;

    std::string description() const override { return "DailyScheduleView"; }
};
