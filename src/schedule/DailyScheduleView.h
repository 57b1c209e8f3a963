#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/TextAttributes.h"
#include "schedule/DailyLayout.h"
#include "schedule/SchedulePageProtocol.h"
#include "schedule/VenueOrder.h"
#include "shell/PagedView.h"
#include "sync/records/WeeklySchedule.h"

#include <memory>
#include <string>
#include <vector>

class RinkData;
class ScheduleWindowProtocol;
class TimeMarkerView;

// What a print page of a day is made from.
struct DailyPrintSetup {
    platform::Size paperSize;
    std::shared_ptr<RinkData> rink;
    ScheduleWindowProtocol* windowController = nullptr;
    DayCode date = 0;
    // In the daily pages' order.
    VenueList venues;
    DayRange range;
};

// A page of the schedule pager that shows one day of the chosen venues side by side on the time
// axis: a column per venue with a box per session, a past day paled, the current-time marker across
// all columns on the rink's day, and what lies under the mouse in the window's item-info field.
// With one venue the boxes show time, title and length in three columns. It loads through a
// deferred reload: a change marks it as awaiting data, and one queued "load data" per pass of the
// event loop reads the sessions, only while the page is shown. Also made for the paper, as a print
// page with no pager.
class DailyScheduleView final : public PagedView,
                                public SchedulePageProtocol,
                                platform::InstanceCounted<DailyScheduleView> {
public:
    explicit DailyScheduleView(const platform::Rect& frame = {});
    ~DailyScheduleView() override;

    // A page for the paper (less 50 x 105 points of margins), loaded now, fitted to the page with
    // 11-point session texts for one venue and 7-point ones for more, under a header of the rink's
    // name, the day and the venues and above a footer with the day it was printed.
    static std::shared_ptr<DailyScheduleView> printPage(const DailyPrintSetup& setup);

    // The window that shows the page (also a print page's); not owned.
    ScheduleWindowProtocol* windowController() const { return controller; }
    void setWindowController(ScheduleWindowProtocol* windowController) { controller = windowController; }
    // Not owned; a change reloads the page.
    std::shared_ptr<RinkData> rinkData() const { return rink.lock(); }
    void setRinkData(const std::shared_ptr<RinkData>& rinkData);
    // The day shown, 0 for none; a change reloads the page.
    DayCode showingDate() const { return showing; }
    void setShowingDate(DayCode date);
    // One column each, left to right. A list that differs by count or by a venue's identity reloads
    // the page; an equal one leaves it as it is.
    const VenueList& chosenVenues() const { return venues; }
    void setChosenVenues(const VenueList& chosenVenues);
    DayCode currentDate() const { return today; }
    int currentTime() const override { return minuteNow; }
    void setCurrentDate(DayCode day, int time) override;

    DayRange axisRange() const override { return range; }
    void setAxisRange(DayRange axisRange) override { range = axisRange; }
    double fontSize() const { return textSize; }
    bool fitVertically() const { return fit; }
    bool forPrinting() const { return printing; }
    bool isMainWindow() const { return mainWindow; }
    void setIsMainWindow(bool isMainWindow) { mainWindow = isMainWindow; }

    const DailyLayout& layout() const { return pageLayout; }
    const SingleVenueColumns& singleVenueColumns() const { return innerColumns; }
    bool isAwaitingData() const { return awaitingData; }
    // The sessions of the day, venue by venue in column order.
    const ScheduleItems& scheduleItems() const { return items; }
    TimeMarkerView* timeMarkerView() const { return marker.get(); }

    // Marks the page as awaiting data and, while it is shown, queues its "load data".
    void needsData();
    // Reads the chosen venues' sessions of the day now.
    void loadData();
    DayRange dayRange() const override;
    // Measures the inner columns of single-venue boxes.
    void computeColumnWidths();
    // Turns the page into a print page: small margins, fitted, 11 or 7-point texts, no marker.
    void prepareForPrinting();
    void scrollToTime(double minute) override;
    void updateTimeMarker();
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
    // "DailyScheduleView 5/8/26".
    std::string description() const override;

    // Redraws only while shown and not awaiting data.
    void setNeedsDisplay() override;
    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseMoved(const platform::Event& event) override;
    void drawPageBorderWithSize(platform::GraphicsContext& context, platform::Size paperSize) override;

private:
    void observeNotifications();
    bool isCurrentPage() const;
    void requestLoad();
    void setFontSize(double fontSize);
    std::string itemInfoAt(platform::Point point) const;

    ScheduleWindowProtocol* controller = nullptr;
    std::weak_ptr<RinkData> rink;
    std::shared_ptr<TimeMarkerView> marker;
    double textSize = 0;
    bool fit = true;
    DayCode showing = 0;
    DayRange range = pageLeastRange;
    DayCode today = 0;
    int minuteNow = 0;
    DailyLayout pageLayout;
    SingleVenueColumns innerColumns;
    bool awaitingData = false;
    bool mainWindow = false;
    double marginBelow = 12;
    double marginRight = 12;
    VenueList venues;
    std::vector<std::shared_ptr<WeeklySchedule>> weeklySchedules;
    ScheduleItems items;
    // The sessions of each venue column.
    std::vector<ScheduleItems> columns;
    bool printing = false;
    platform::TextAttributes nameAttr;
    platform::TextAttributes resurfaceAttr;
};
