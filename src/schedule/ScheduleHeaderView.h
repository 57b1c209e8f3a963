#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"
#include "schedule/ScheduleWindowProtocol.h"

// The row above the schedule pages with the titles of their columns.
class ScheduleHeaderView final : public platform::View, platform::InstanceCounted<ScheduleHeaderView> {
public:
    using View::View;

    ScheduleWindowProtocol* windowController() const { return owner; }
    // Not owned; close drops it.
    void setWindowController(ScheduleWindowProtocol* controller) { owner = controller; }
    void close() { owner = nullptr; }

private:
    ScheduleWindowProtocol* owner = nullptr;
};
