/*
 * Loads, lays out, draws and prints the page of one day. A change of day or venues only requests a
 * load; readSessions then sorts the sessions into `columns` by venue and gathers them in `items`,
 * and layOutPage turns frame, margins and range into `pageLayout`. Drawing, the time marker, the
 * mouse lookup and the headers all take their positions from that layout, so they agree.
 * Single-venue widths are measured from `items`, so the sessions must be read before the page is
 * laid out.
 */
#include "schedule/DailyScheduleView.h"

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "schedule/DailyPagePainter.h"
#include "schedule/ItemInfoText.h"
#include "schedule/ScheduleText.h"
#include "shell/SharedStyles.h"
#include "sync/dates/DateText.h"
#include "sync/master/DataModel.h"
#include "sync/records/Venue.h"

#include <algorithm>

using platform::Point;
using platform::Rect;
using platform::TextAttributes;

namespace {

constexpr double leftMargin = 12;
constexpr double singleVenuePrintFontSize = 11;
constexpr double printFontSize = 7;
// The widths are measured on a line this long.
constexpr platform::Size measuringSize{500, 0};

double measuredWidth(const std::string& text, const TextAttributes& attributes) {
    return platform::TextLayout::boundingRectWithSize(text, measuringSize, attributes, lineFragmentDrawing)
        .width;
}

// Passing both ends lets lists of different length compare unequal instead of reading past the
// shorter one. Order counts: the same venues rearranged are another list.
bool sameVenues(const VenueList& a, const VenueList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

} // namespace

DailyScheduleView::DailyScheduleView(const Rect& frame)
    : SchedulePageView(frame, "DailyScheduleView", {DailyLayout::axisTop, DailyLayout::scrollOffset}, 10) {}

DailyScheduleView::~DailyScheduleView() = default;

std::shared_ptr<DailyScheduleView> DailyScheduleView::printPage(const DailyPrintSetup& setup) {
    auto page = std::make_shared<DailyScheduleView>(printFrame(setup.paperSize));
    page->setRinkData(setup.rink);
    page->setWindowController(setup.windowController);
    page->setShowingDate(setup.date);
    // Has to come before prepareForPrinting, which picks the type size from the number of venues.
    page->setChosenVenues(setup.venues);
    page->setAxisRange(setup.range);
    // Printing first, so that the load lays the page out for the paper and leaves the window's item
    // info alone.
    page->prepareForPrinting();
    page->loadData();
    return page;
}

void DailyScheduleView::setShowingDate(DayCode date) {
    if (date == showing) return;
    showing = date;
    needsData();
}

void DailyScheduleView::setChosenVenues(const VenueList& chosenVenues) {
    if (sameVenues(chosenVenues, venues)) return;
    venues = chosenVenues;
    needsData();
}

// A day change matters here only if the page shows the old day or the new one. When the day goes
// from 5/7 to 5/8, the pages of both days repaint and update their markers, while the page of 5/9
// just stores the values.
void DailyScheduleView::setCurrentDate(DayCode day, int time) {
    bool involved = false;
    if (day != today) {
        // The past shading may change.
        involved = today == showing || day == showing;
        if (involved) setNeedsDisplay();
        today = day;
        // Even with the minute unchanged, a new day can make the marker appear or vanish, so it is
        // updated before the early return.
        if (time == minuteNow) {
            if (involved) updateTimeMarker();
            return;
        }
    } else if (time == minuteNow) {
        return;
    }
    // Stored on pages of other days too, so that the minute is right once the page shows the
    // current day.
    minuteNow = time;
    if (involved || day == showing) updateTimeMarker();
}

void DailyScheduleView::readSessions() {
    weeklySchedules.clear();
    // One empty list per venue, made before any early exit, keeps `columns` as long as `venues`
    // even when no day is set or a venue has no schedule for the week.
    columns.assign(venues.size(), {});
    if (showing == 0) return;
    const DayCode week = weekStart(showing);
    for (std::size_t c = 0; c < venues.size(); ++c) {
        const auto schedule = venues[c]->weeklySchedule(week);
        const auto sessions = schedule ? schedule->items() : std::nullopt;
        // A venue with no schedule or no items keeps its empty column, so the venues after it stay
        // in their places.
        if (!sessions) continue;
        weeklySchedules.push_back(schedule);
        // A session stores its day as an offset from the start of its week: with weekOf on 5/3,
        // day 5 is 5/8. Only those falling on the shown day are kept, in both lists.
        for (const auto& session : sessionsOnAxis(*sessions))
            if (addDays(schedule->weekOf, session->day) == showing) {
                columns[c].push_back(session);
                items.push_back(session);
            }
    }
}

void DailyScheduleView::layOutPage() {
    pageLayout = DailyLayout::forFrame(frame().size(), leftMargin, marginRight, marginBelow, fit, range,
                                       int(venues.size()));
    // Only single-venue boxes have inner columns; with more venues the earlier widths are left as
    // they were.
    if (venues.size() == 1) computeColumnWidths();
}

// Takes the widest time and the widest length separately, possibly from different sessions, so
// that the texts line up from box to box. The widths depend on nameAttr and must be measured again
// when its font changes. Without sessions both are 0.
void DailyScheduleView::computeColumnWidths() {
    double widestTime = 0, widestDuration = 0;
    for (const auto& session : items) {
        widestTime = std::max(
            widestTime, measuredWidth(sessionTimeRangeText(session->time, session->duration), nameAttr));
        // A resurface's length is drawn but never widens its column.
        if (session->kind != SessionKind::resurface)
            widestDuration =
                std::max(widestDuration, measuredWidth(sessionDurationText(session->duration), nameAttr));
    }
    innerColumns = SingleVenueColumns::forWidestTexts(widestTime, widestDuration);
}

void DailyScheduleView::prepareForPrinting() {
    // An empty list gets the larger type, like a single venue.
    setUpForPrinting(venues.size() < 2 ? singleVenuePrintFontSize : printFontSize);
}

std::optional<SchedulePageView::MarkerSpan> DailyScheduleView::markerSpan() const {
    // The test for 0 is needed because an unset day would otherwise match a page that shows none.
    if (today == 0 || today != showing) return std::nullopt;
    // Across every venue column, to the right margin.
    const double x = pageLayout.columnsStart();
    // Clamped at 0 for a frame too narrow to hold the columns' start and the right margin.
    return MarkerSpan{x, std::max(0.0, bounds().width - marginRight - x)};
}

std::string DailyScheduleView::itemInfoAt(Point point) const {
    // Until the load has run, the columns may belong to venues no longer chosen.
    if (isAwaitingData() || !visibleRect().contains(point)) return "";
    const auto gridPoint = pageLayout.gridPointAt(point);
    if (!gridPoint || columns.empty()) return "";
    // A column index beyond the last is taken as the last. The check for an empty list must come
    // first, as size() - 1 would wrap around.
    const std::size_t column = std::min(std::size_t(gridPoint->column), columns.size() - 1);
    // The leading :: reaches the free function, which this member's name hides. Every session
    // counts, since the column already holds just the shown day.
    return ::itemInfoAt(
        columns[column], [](const ScheduleItem&) { return true; }, showing, gridPoint->minute,
        [](SessionKind kind) { return dataModel()->sessionName(kind); }, gapInfoText);
}

bool DailyScheduleView::showsVenueWeek(DayCode weekOf, std::int64_t venueID) const {
    // The week is half open: for weekOf 5/3 the days 5/3 to 5/9 match and 5/10 does not.
    if (weekOf == 0 || showing < weekOf || showing >= addDays(weekOf, 7)) return false;
    return std::any_of(venues.begin(), venues.end(),
                       [&](const auto& venue) { return venue->venueID == venueID; });
}

HeaderColumns DailyScheduleView::headerColumns() const {
    return {pageLayout.columnsStart(), pageLayout.columnWidth};
}

std::string DailyScheduleView::description() const {
    return "DailyScheduleView " + shortDateText(showing);
}

void DailyScheduleView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    // While a load is pending, the columns and layout may still describe the former day or venues.
    if (isClosing() || isAwaitingData()) return;
    // The painter refers to the columns and text attributes instead of copying them, so it lives
    // only for this one call.
    DailyPagePainter{
        .size = bounds().size(),
        .layout = pageLayout,
        .innerColumns = innerColumns,
        .hasRink = rink.lock() != nullptr,
        .columns = columns,
        .showingDate = showing,
        .currentDate = today,
        .forPrinting = printing,
        .nameAttributes = nameAttr,
        .resurfaceAttributes = resurfaceAttr,
        .sessionColor = sessionColor,
    }
        .draw(context, dirtyRect);
}

// The header stands over the page's own columns, which begin after the left margin and the label
// column, so that each venue's title is centred over its column.
void DailyScheduleView::drawPageBorderWithSize(platform::GraphicsContext& context, platform::Size paper) {
    const std::optional<PrintBorder> border = printBorder();
    if (!border) return;
    const double L = border->left, T = border->top;
    const double H = paper.height;
    const double x = L + pageLayout.columnsStart();
    // The rink's name and the day are centred over all the columns together, not over the paper.
    const double cw = pageLayout.columnWidth * double(venues.size());
    // Built at the first printed page and shared by all later ones.
    static const TextAttributes title = printAttributes(14, centeredParagraphStyle());
    static const TextAttributes heading = printAttributes(10, centeredParagraphStyle());
    // The header lines are placed from H - T: with H 792 and T 60, the name is at y 758, the day
    // at 738 and the venue titles at 722.
    context.drawText(printedRinkName(), {x, H - T + 26, cw, 20}, title, lineFragmentDrawing);
    context.drawText(longDateTextWithWeekday(showing), {x, H - T + 6, cw, 20}, heading, lineFragmentDrawing);
    for (std::size_t i = 0; i < venues.size(); ++i)
        context.drawText(venues[i]->title(),
                         {x + double(i) * pageLayout.columnWidth, H - T - 10, pageLayout.columnWidth, 20},
                         heading, lineFragmentDrawing);
    drawPrintedFooter(context, paper, *border);
}
