/*
 * Draws the column titles above the schedule pages. Nothing about the columns, venues or current
 * day is cached: each drawing asks the window and the clock anew, so a redraw is enough to bring
 * the titles up to date. Observing starts in awakeFromNib and ends in close or the destructor.
 */
#include "schedule/ScheduleHeaderView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "schedule/ScheduleHeaderTitles.h"
#include "schedule/ScheduleText.h"
#include "schedule/VenueOrder.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/rink/RinkData.h"

using platform::TextAttributes;

namespace {

// Both sets are built once, at the first call, and shared by all headers.
const TextAttributes& titleAttributes(bool small) {
    static const TextAttributes title{platform::Font::systemFont(11), platform::Color::labelColor(),
                                      centeredParagraphStyle()};
    static const TextAttributes smallTitle{platform::Font::systemFont(9), platform::Color::labelColor(),
                                           centeredParagraphStyle()};
    return small ? smallTitle : title;
}

} // namespace

ScheduleHeaderView::~ScheduleHeaderView() {
    // The day observer captures `this`, so it must not outlive the view, even if close was never
    // called.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void ScheduleHeaderView::setScheduleViewOption(ScheduleViewOption scheduleViewOption) {
    if (scheduleViewOption == option) return;
    option = scheduleViewOption;
    setNeedsDisplay();
}

void ScheduleHeaderView::setDate(DayCode date) {
    if (date == shownDate) return;
    shownDate = date;
    setNeedsDisplay();
}

void ScheduleHeaderView::awakeFromNib() {
    auto& center = platform::NotificationCenter::defaultCenter();
    // The titles are worked out while drawing, so repainting alone moves "Today" to the new day.
    center.addObserver(this, NotificationName::currentDateChanged, nullptr,
                       [this](const platform::Notification&) { setNeedsDisplay(); });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const platform::Notification&) { checkObservers("ScheduleHeaderView"); });
}

void ScheduleHeaderView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // Drawing stops at a null owner, so a late repaint after close does not reach for the window.
    owner = nullptr;
}

void ScheduleHeaderView::drawRect(platform::GraphicsContext& context, const platform::Rect&) {
    if (shownDate == 0 || !owner) return;
    const HeaderColumns columns = owner->headerColumnWidths();
    // Without a positive width there are no columns to place titles over.
    if (columns.columnWidth <= 0) return;
    if (option == ScheduleViewOption::weekly)
        drawWeeklyTitles(context, columns);
    else
        drawDailyTitles(context, columns);
}

void ScheduleHeaderView::drawWeeklyTitles(platform::GraphicsContext& context,
                                          const HeaderColumns& columns) const {
    // One size is chosen for the whole row, so the seven titles match.
    const TextAttributes& attributes = titleAttributes(usesSmallWeeklyTitles(columns.columnWidth));
    const std::vector<std::string> titles = weeklyHeaderTitles(shownDate, currentDay());
    for (int i = 0; i < int(titles.size()); ++i)
        context.drawText(titles[std::size_t(i)], headerTitleRect(columns.x0, columns.columnWidth, i),
                         attributes, lineFragmentDrawing);
}

void ScheduleHeaderView::drawDailyTitles(platform::GraphicsContext& context,
                                         const HeaderColumns& columns) const {
    const auto rink = owner->currentRinkData();
    if (!rink) return;
    // The venues are picked and ordered again at each drawing; title i stands over column i only
    // while the page uses the same choice and order.
    const VenueList venues = chosenVenues(rink->venues(), owner->dailyChosenVenueIDs());
    // Venue titles keep the 11-point type however narrow the columns are, unlike the weekly ones.
    for (int i = 0; i < int(venues.size()); ++i)
        context.drawText(venues[std::size_t(i)]->title(), headerTitleRect(columns.x0, columns.columnWidth, i),
                         titleAttributes(false), lineFragmentDrawing);
}
