#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/TextAttributes.h"
#include "schedule/SchedulePageProtocol.h"
#include "schedule/WeeklyLayout.h"
#include "shell/PagedView.h"
#include "sync/records/WeeklySchedule.h"

#include <cstdint>
#include <memory>
#include <string>

class RinkData;
class ScheduleWindowProtocol;
class TimeMarkerView;

// What a print page of a week is made from.
struct WeeklyPrintSetup {
    platform::Size paperSize;
    std::shared_ptr<RinkData> rink;
    ScheduleWindowProtocol* windowController = nullptr;
    // A day of the week to print.
    DayCode date = 0;
    std::int64_t venueID = 0;
    DayRange range;
};

// A page of the schedule pager that shows one venue's week: seven day columns on the time axis, a
// box per session, the past days paled, today framed with the current-time marker in its column,
// the clicked day framed, and what lies under the mouse in the window's item-info field. It
// loads through a deferred reload: a change marks it as awaiting data, and one queued "load data"
// per pass of the event loop reads the sessions, only while the page is shown. Also made for
// the paper, as a print page with no pager.
class WeeklyScheduleView final : public PagedView,
                                 public SchedulePageProtocol,
                                 platform::InstanceCounted<WeeklyScheduleView> {
public:
    explicit WeeklyScheduleView(const platform::Rect& frame = {});
    ~WeeklyScheduleView() override;

    // A page for the paper (less 50 x 105 points of margins), loaded now, that draws the week with
    // 7-point titles and a 30-minute grid, fitted to the page, under a header of the rink's name and
    // the days and above a footer with the day it was printed.
    static std::shared_ptr<WeeklyScheduleView> printPage(const WeeklyPrintSetup& setup);

    // The window that shows the page (also a print page's); not owned.
    ScheduleWindowProtocol* windowController() const { return controller; }
    void setWindowController(ScheduleWindowProtocol* windowController) { controller = windowController; }
    // Not owned; a change reloads the page.
    std::shared_ptr<RinkData> chosenRink() const { return rink.lock(); }
    void setChosenRink(const std::shared_ptr<RinkData>& chosenRink);
    // 0: the rink's venue with the smallest display order, which the first load puts here. A change
    // reloads the page.
    std::int64_t chosenVenueID() const { return venueID; }
    void setChosenVenueID(std::int64_t chosenVenueID);

    // Shows the week starting on that Sunday: a new week clears the selection and reloads the page.
    void showWeek(DayCode weekOf);
    // The week's Sunday and Saturday; the window reloads the page after it changes them.
    DayCode weekOf() const { return week; }
    void setWeekOf(DayCode weekOf) { week = weekOf; }
    DayCode lastDateOfWeek() const { return lastDay; }
    void setLastDateOfWeek(DayCode lastDateOfWeek) { lastDay = lastDateOfWeek; }
    // The axis range, which the window shares among its pages.
    int startOfDay() const { return range.startOfDay; }
    void setStartOfDay(int startOfDay) { range.startOfDay = startOfDay; }
    int endOfDay() const { return range.endOfDay; }
    void setEndOfDay(int endOfDay) { range.endOfDay = endOfDay; }
    DayRange axisRange() const override { return range; }
    void setAxisRange(DayRange axisRange) override { range = axisRange; }
    // The clicked day, kept only inside the week (else 0).
    DayCode selectedDate() const { return selected; }
    void setSelectedDate(DayCode date);
    // The rink's day and minute.
    DayCode currentDate() const { return today; }
    int currentTime() const override { return minuteNow; }
    void setCurrentDate(DayCode day, int time) override;

    // The session titles' size; taken from the window unless printing.
    double fontSize() const { return titleSize; }
    void setFontSize(double fontSize);
    bool fitVertically() const { return fit; }
    void setFitVertically(bool fitVertically) { fit = fitVertically; }
    double bottomMargin() const { return marginBelow; }
    void setBottomMargin(double margin) { marginBelow = margin; }
    double rightMargin() const { return marginRight; }
    void setRightMargin(double margin) { marginRight = margin; }
    bool forPrinting() const { return printing; }
    void setForPrinting(bool forPrinting) { printing = forPrinting; }
    bool isMainWindow() const { return mainWindow; }
    void setIsMainWindow(bool isMainWindow);

    const WeeklyLayout& layout() const { return pageLayout; }
    bool isAwaitingData() const { return awaitingData; }
    const std::shared_ptr<WeeklySchedule>& weeklySchedule() const { return schedule; }
    const ScheduleItems& scheduleItems() const { return items; }
    TimeMarkerView* timeMarkerView() const { return marker.get(); }

    // Marks the page as awaiting data and, while it is shown, queues its "load data".
    void needsData();
    // Reads the venue-week now.
    void loadData();
    // The range the loaded sessions need.
    DayRange dayRange() const override;
    void scrollToTime(double minute) override;
    void updateTimeMarker();
    // The item info for a point of the page, or for where the mouse is now.
    void showItemInfo(platform::Point point) override;
    void updateItemInfo() override;
    HeaderColumns headerColumns() const override;

    void setPagingView(PagingView* pagingView) override;
    void setIsVisible(bool isVisible) override;
    double neededHeight(double visibleHeight) override;
    void updateLayout() override;
    void fitVerticallyChanged() override;
    void loadNowAndDisplay() override;
    void close() override;
    // "WeeklyScheduleView week of 5/3/26".
    std::string description() const override;

    // Redraws only while shown and not awaiting data.
    void setNeedsDisplay() override;
    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;
    void mouseMoved(const platform::Event& event) override;
    void drawPageBorderWithSize(platform::GraphicsContext& context, platform::Size paperSize) override;

private:
    void observeNotifications();
    bool isCurrentPage() const;
    void requestLoad();
    // The weekly pages of the window's pager, this one included.
    std::vector<WeeklyScheduleView*> windowPages() const;

    ScheduleWindowProtocol* controller = nullptr;
    std::weak_ptr<RinkData> rink;
    std::shared_ptr<TimeMarkerView> marker;
    double titleSize = 9;
    std::int64_t venueID = 0;
    bool fit = true;
    platform::TextAttributes nameAttr;
    platform::TextAttributes resurfaceAttr;
    DayCode week = 0;
    DayCode lastDay = 0;
    DayRange range = pageLeastRange;
    DayCode selected = 0;
    DayCode today = 0;
    int minuteNow = 0;
    double marginBelow = 12;
    double marginRight = 12;
    WeeklyLayout pageLayout;
    bool awaitingData = false;
    bool mainWindow = false;
    bool printing = false;
    std::shared_ptr<WeeklySchedule> schedule;
    ScheduleItems items;
};
