/*
 * Opens a main window on the fixture's rink with the schedule pane showing weeks, and hands tests
 * its pager, current page and the weeks of the three pages. SetUp() returns once the current week
 * has loaded its items, so tests start from a filled page.
 */
#pragma once

#include "RinkMainWindowFixture.h"

#include "mainwindow/MainWindowController.h"
#include "platform/core/Value.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/PagingView.h"
#include "sync/master/DataModel.h"
#include "sync/rink/RinkDataFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace fixture {

// The week of the publication: Sunday 3 March 2024; week.json publishes one week before and after.
inline const DayCode firstWeek = makeDayCode(2024, 2, 25);
inline const DayCode publicationWeek = makeDayCode(2024, 3, 3);
inline const DayCode lastWeek = makeDayCode(2024, 3, 10);

// A main window on the fixture's rink, its schedule pane showing weeks.
class ScheduleWindowTest : public RinkMainWindowTest {
protected:
    void SetUp() override {
        RinkMainWindowTest::SetUp();
        readRinks(fixtureRinksFile(server.url("/glissara")));
        controller = std::make_shared<MainWindowController>();
        controller->window();
        // Wednesday of the publication's week, set before the settings are restored so that the
        // pages are built around that week.
        controller->displayDate = makeDayCode(2024, 3, 6);
        controller->restoreSettings({{"rinkID", platform::Value::fromInt64(rinkID)},
                                     {"currentPaneKind", platform::Value::fromInt64(1)},
                                     {"scheduleViewOption", platform::Value::fromInt64(0)}});
        // Both conditions are needed: a page can be done waiting and still have no items.
        waitUntilLoaded([&] { return !page().isAwaitingData() && !page().scheduleItems().empty(); });
    }

    PagingView& pager() const { return *controller->schedulePagingView; }
    // The cast is unchecked, so page() and weeks() may be used only while the pane shows weeks.
    WeeklyScheduleView& page() const { return static_cast<WeeklyScheduleView&>(*pager().currView()); }
    std::vector<DayCode> weeks() const {
        std::vector<DayCode> shown;
        // In the order previous, current, next; all three pages must exist.
        for (PagedView* paged : {pager().prevView(), pager().currView(), pager().nextView()})
            shown.push_back(static_cast<WeeklyScheduleView*>(paged)->weekOf());
        return shown;
    }
};

} // namespace fixture
