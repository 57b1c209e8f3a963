#pragma once

#include "platform/ui/TextAttributes.h"
#include "schedule/SchedulePageProtocol.h"
#include "shell/DeferredReload.h"
#include "shell/PagedView.h"
#include "sync/records/WeeklySchedule.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class RinkData;
class ScheduleWindowProtocol;
class TimeMarkerView;

namespace platform {
class GraphicsContext;
}

// What the weekly and daily pages of the schedule pager share: the window and rink they show, the
// rink's day and minute with the current-time marker, the deferred reload (a change marks the page
// as awaiting data, and one queued "load data" per pass of the event loop reads the sessions, only
// while the page is shown), the layout on the window's fit and text size, scrolling to a time, the
// item info under the mouse, the observations and the print page's margins, rink name and footer.
class SchedulePageView : public PagedView, public SchedulePageProtocol {
public:
    ~SchedulePageView() override;

    // The window that shows the page (also a print page's); not owned.
    ScheduleWindowProtocol* windowController() const { return controller; }
    void setWindowController(ScheduleWindowProtocol* windowController) { controller = windowController; }
    DayRange axisRange() const override { return range; }
    void setAxisRange(DayRange axisRange) override { range = axisRange; }
    // The rink's day and minute.
    DayCode currentDate() const { return today; }
    int currentTime() const override { return minuteNow; }

    // The session titles' size; taken from the window unless printing.
    double fontSize() const { return titleSize; }
    bool fitVertically() const { return fit; }
    bool forPrinting() const { return printing; }
    bool isMainWindow() const { return mainWindow; }
    virtual void setIsMainWindow(bool isMainWindow) { mainWindow = isMainWindow; }

    bool isAwaitingData() const { return reload.isAwaitingData(); }
    // The sessions the page shows.
    const ScheduleItems& scheduleItems() const { return items; }
    TimeMarkerView* timeMarkerView() const { return marker.get(); }

    // Marks the page as awaiting data and, while it is shown, queues its "load data".
    void needsData();
    // Reads the sessions now.
    void loadData();
    // The range the loaded sessions need.
    DayRange dayRange() const override;
    void scrollToTime(double minute) override;
    void updateTimeMarker();
    // The item info for a point of the page, or for where the mouse is now.
    void showItemInfo(platform::Point point) override;
    void updateItemInfo() override;

    void setPagingView(PagingView* pagingView) override;
    void setIsVisible(bool isVisible) override;
    double neededHeight(double visibleHeight) override;
    void updateLayout() override;
    void fitVerticallyChanged() override;
    void loadNowAndDisplay() override;
    void close() override;

    // Redraws only while shown and not awaiting data.
    void setNeedsDisplay() override;
    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    void mouseMoved(const platform::Event& event) override;

protected:
    // Where a page's axis starts and how far above a time it scrolls (see scrollTargetY).
    struct AxisPlacement {
        double axisTop = 0;
        double scrollOffset = 0;
    };
    // Where the current-time marker runs: from x, length points long.
    struct MarkerSpan {
        double x = 0;
        double length = 0;
    };
    // The class name answers "check observers"; the titles start at fontSize points.
    SchedulePageView(const platform::Rect& frame, const char* className, AxisPlacement placement,
                     double fontSize);

    // The frame of a print page on that paper, less the schedule pane's print margins.
    static platform::Rect printFrame(platform::Size paperSize);
    // Small margins, fitted, titles of that size and no marker.
    void setUpForPrinting(double fontSize);
    void setFontSize(double fontSize);
    // Sets the rink; a change reloads the page.
    void changeRink(const std::shared_ptr<RinkData>& rinkData);
    bool isCurrentPage() const;

    // The page's own part of the load: its sessions into `items`.
    virtual void readSessions() = 0;
    // The page's own layout for its frame, margins, fit and range.
    virtual void layOutPage() = 0;
    virtual const TimeAxis& axis() const = 0;
    // Where the marker runs when the page shows the rink's day; none when it does not.
    virtual std::optional<MarkerSpan> markerSpan() const = 0;
    // The item-info text for a point of the page.
    virtual std::string itemInfoAt(platform::Point point) const = 0;
    // Whether a change of that venue-week concerns the page.
    virtual bool showsVenueWeek(DayCode weekOf, std::int64_t venueID) const = 0;

    // Black print texts.
    static platform::TextAttributes printAttributes(double size,
                                                    const std::shared_ptr<platform::ParagraphStyle>& style);
    // A session kind's colour as the data model gives it.
    static platform::Color sessionColor(SessionKind kind);
    // The rink's name for the print header, "unknown rink" without one.
    std::string printedRinkName() const;
    // The print margins of the running operation; none outside one.
    struct PrintBorder {
        double left = 0, right = 0, top = 0, bottom = 0;
    };
    static std::optional<PrintBorder> printBorder();
    // "Printed" and today's date at the paper's bottom right.
    static void drawPrintedFooter(platform::GraphicsContext& context, platform::Size paperSize,
                                  const PrintBorder& border);

    ScheduleWindowProtocol* controller = nullptr;
    std::weak_ptr<RinkData> rink;
    DayRange range = pageLeastRange;
    DayCode today = 0;
    int minuteNow = 0;
    bool fit = true;
    bool printing = false;
    bool mainWindow = false;
    double marginBelow = 12;
    double marginRight = 12;
    double titleSize = 0;
    platform::TextAttributes nameAttr;
    platform::TextAttributes resurfaceAttr;
    ScheduleItems items;

private:
    void observeNotifications();

    const char* name;
    AxisPlacement placement;
    std::shared_ptr<TimeMarkerView> marker;
    DeferredReload reload{this};
};
