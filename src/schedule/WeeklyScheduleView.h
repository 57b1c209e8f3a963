#pragma once

#include "platform/core/InstanceCounted.h"
#include "schedule/SchedulePageView.h"
#include "schedule/WeeklyLayout.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RinkData;
class ScheduleWindowProtocol;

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
// the clicked day framed, and what lies under the mouse in the window's item-info field. Also made
// for the paper, as a print page with no pager.
class WeeklyScheduleView final : public SchedulePageView, platform::InstanceCounted<WeeklyScheduleView> {
public:
    explicit WeeklyScheduleView(const platform::Rect& frame = {});
    ~WeeklyScheduleView() override;

    // A page for the paper (less 50 x 105 points of margins), loaded now, that draws the week with
    // 7-point titles and a 30-minute grid, fitted to the page, under a header of the rink's name and
    // the days and above a footer with the day it was printed.
    static std::shared_ptr<WeeklyScheduleView> printPage(const WeeklyPrintSetup& setup);

    // Not owned; a change reloads the page.
    std::shared_ptr<RinkData> chosenRink() const { return rink.lock(); }
    void setChosenRink(const std::shared_ptr<RinkData>& chosenRink) { changeRink(chosenRink); }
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
    // The clicked day, kept only inside the week (else 0).
    DayCode selectedDate() const { return selected; }
    void setSelectedDate(DayCode date);
    void setCurrentDate(DayCode day, int time) override;

    using SchedulePageView::setFontSize;
    void setFitVertically(bool fitVertically) { fit = fitVertically; }
    double bottomMargin() const { return marginBelow; }
    void setBottomMargin(double margin) { marginBelow = margin; }
    double rightMargin() const { return marginRight; }
    void setRightMargin(double margin) { marginRight = margin; }
    void setForPrinting(bool forPrinting) { printing = forPrinting; }
    void setIsMainWindow(bool isMainWindow) override;

    const WeeklyLayout& layout() const { return pageLayout; }
    const std::shared_ptr<WeeklySchedule>& weeklySchedule() const { return schedule; }

    HeaderColumns headerColumns() const override;
    // "WeeklyScheduleView week of 5/3/26".
    std::string description() const override;

    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;
    void drawPageBorderWithSize(platform::GraphicsContext& context, platform::Size paperSize) override;

private:
    void readSessions() override;
    void layOutPage() override;
    const TimeAxis& axis() const override { return pageLayout.axis; }
    std::optional<MarkerSpan> markerSpan() const override;
    std::string itemInfoAt(platform::Point point) const override;
    bool showsVenueWeek(DayCode weekOf, std::int64_t venueID) const override;
    // The weekly pages of the window's pager, this one included.
    std::vector<WeeklyScheduleView*> windowPages() const;

    std::int64_t venueID = 0;
    DayCode week = 0;
    DayCode lastDay = 0;
    DayCode selected = 0;
    WeeklyLayout pageLayout;
    std::shared_ptr<WeeklySchedule> schedule;
};
