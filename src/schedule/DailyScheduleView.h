#pragma once

#include "platform/core/InstanceCounted.h"
#include "schedule/DailyLayout.h"
#include "schedule/SchedulePageView.h"
#include "schedule/VenueOrder.h"

#include <memory>
#include <string>
#include <vector>

class RinkData;
class ScheduleWindowProtocol;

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
// With one venue the boxes show time, title and length in three columns. Also made for the paper,
// as a print page with no pager.
class DailyScheduleView final : public SchedulePageView, platform::InstanceCounted<DailyScheduleView> {
public:
    explicit DailyScheduleView(const platform::Rect& frame = {});
    ~DailyScheduleView() override;

    // A page for the paper (less 50 x 105 points of margins), loaded now, fitted to the page with
    // 11-point session texts for one venue and 7-point ones for more, under a header of the rink's
    // name, the day and the venues and above a footer with the day it was printed.
    static std::shared_ptr<DailyScheduleView> printPage(const DailyPrintSetup& setup);

    // Not owned; a change reloads the page.
    std::shared_ptr<RinkData> rinkData() const { return rink.lock(); }
    void setRinkData(const std::shared_ptr<RinkData>& rinkData) { changeRink(rinkData); }
    // The day shown, 0 for none; a change reloads the page.
    DayCode showingDate() const { return showing; }
    void setShowingDate(DayCode date);
    // One column each, left to right. A list that differs by count or by a venue's identity reloads
    // the page; an equal one leaves it as it is.
    const VenueList& chosenVenues() const { return venues; }
    void setChosenVenues(const VenueList& chosenVenues);
    void setCurrentDate(DayCode day, int time) override;

    const DailyLayout& layout() const { return pageLayout; }
    const SingleVenueColumns& singleVenueColumns() const { return innerColumns; }

    // Measures the inner columns of single-venue boxes.
    void computeColumnWidths();
    // Turns the page into a print page: small margins, fitted, 11 or 7-point texts, no marker.
    void prepareForPrinting();
    HeaderColumns headerColumns() const override;
    // "DailyScheduleView 5/8/26".
    std::string description() const override;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void drawPageBorderWithSize(platform::GraphicsContext& context, platform::Size paperSize) override;

private:
    // The chosen venues' sessions of the day, venue by venue in column order.
    void readSessions() override;
    void layOutPage() override;
    const TimeAxis& axis() const override { return pageLayout.axis; }
    std::optional<MarkerSpan> markerSpan() const override;
    std::string itemInfoAt(platform::Point point) const override;
    bool showsVenueWeek(DayCode weekOf, std::int64_t venueID) const override;

    DayCode showing = 0;
    DailyLayout pageLayout;
    SingleVenueColumns innerColumns;
    VenueList venues;
    std::vector<std::shared_ptr<WeeklySchedule>> weeklySchedules;
    // The sessions of each venue column.
    std::vector<ScheduleItems> columns;
};
