/*
 * Draws a scrolling strip of month blocks and keeps one current date, from which the selected day,
 * week or month follows. Clicks, the previous, next and today commands and changes of the date
 * range alter the current date, and updateSelection then redraws, posts the change and scrolls.
 * The block offsets are rebuilt when the range changes, and sizing, scrolling, hit testing and
 * drawing read them. Observers capture the view itself, so they are removed both on closing and on
 * destruction.
 */
#include "mainwindow/CalendarView.h"

#include "mainwindow/CalendarLayout.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Window.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "shell/ViewScrolling.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"

#include <fmt/format.h>

#include <algorithm>

using platform::Color;
using platform::Notification;
using platform::NotificationCenter;
using platform::Rect;
using platform::TextAttributes;

namespace {

constexpr double debounceSeconds = 0.1;
constexpr double todayFrameWidth = 2;
constexpr double lightGrayWhite = 2.0 / 3.0;

TextAttributes attributes(const platform::Font& font, const Color& color,
                          const std::shared_ptr<platform::ParagraphStyle>& style) {
    return {font, color, style};
}

// This and the four functions below build their attributes on first use and keep them for good;
// drawMonth relies on that when it holds pointers to them.
const TextAttributes& monthTitleAttributes() {
    static const TextAttributes a =
        attributes(platform::Font::boldSystemFont(11), Color::labelColor(), leftParagraphStyle());
    return a;
}
const TextAttributes& selectedMonthTitleAttributes() {
    static const TextAttributes a =
        attributes(platform::Font::boldSystemFont(11), Color::white(), leftParagraphStyle());
    return a;
}
const TextAttributes& dayAttributes() {
    static const TextAttributes a =
        attributes(platform::Font::systemFont(10), Color::labelColor(), rightParagraphStyle());
    return a;
}
const TextAttributes& outOfRangeDayAttributes() {
    static const TextAttributes a = attributes(
        platform::Font::systemFont(10), Color::labelColor().withAlphaComponent(0.26), rightParagraphStyle());
    return a;
}
const TextAttributes& selectedDayAttributes() {
    static const TextAttributes a =
        attributes(platform::Font::systemFont(10), Color::white(), rightParagraphStyle());
    return a;
}

// Away from the main window the selection is greyed and half transparent.
Color selectionColor(bool mainWindow, platform::Appearance::Name appearance) {
    if (mainWindow) return selectedContentColor();
    const platform::Rgba c = selectedContentColor().rgba(appearance);
    // Mixes 40% of the colour with 60% of a two-thirds grey: a component of 0 becomes 0.4 and one
    // of 1 becomes 0.8.
    const auto blend = [](double component) { return component * 0.4 + lightGrayWhite * 0.6; };
    return Color(blend(c.red), blend(c.green), blend(c.blue), 0.5);
}

DayCode previousStep(DayCode date, PeriodViewOption period) {
    switch (period) {
    case PeriodViewOption::day:
        return previousDay(date);
    case PeriodViewOption::week:
        return subtractDays(date, 7);
    case PeriodViewOption::month:
    case PeriodViewOption::year:
        break;
    }
    // Year steps by a month just as month does, and both land on the first day.
    return firstOfPreviousMonth(date);
}

DayCode nextStep(DayCode date, PeriodViewOption period) {
    switch (period) {
    case PeriodViewOption::day:
        return nextDay(date);
    case PeriodViewOption::week:
        return addDays(date, 7);
    case PeriodViewOption::month:
    case PeriodViewOption::year:
        break;
    }
    return firstOfNextMonth(date);
}

// Ignores its arguments; they are there so that it fits the function pointer step takes.
DayCode todayStep(DayCode, PeriodViewOption) {
    return currentDayCode();
}

} // namespace

CalendarView::CalendarView(const Rect& frame) : View(frame) {}

CalendarView::~CalendarView() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

void CalendarView::awakeFromNib() {
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(this, platform::Window::didBecomeMainNotification, nullptr,
                       [this](const Notification& n) {
                           // The observer is registered without a sender, so other windows'
                           // notifications can arrive too; the comparison uses the window the view
                           // is in at that moment.
                           if (n.object == window()) setIsMainWindow(true);
                       });
    center.addObserver(this, platform::Window::didResignMainNotification, nullptr,
                       [this](const Notification& n) {
                           if (n.object == window()) setIsMainWindow(false);
                       });
    // Bound to the superview of this moment, so the view must already be in place when this runs.
    center.addObserver(this, platform::View::frameDidChangeNotification, superview(),
                       [this](const Notification&) { adjustSize(); });
    center.addObserver(this, NotificationName::currentDateChanged, nullptr,
                       [this](const Notification&) { setNeedsDisplay(); });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const Notification&) { checkObservers("CalendarView"); });
}

void CalendarView::setIsMainWindow(bool isMainWindow) {
    if (isMainWindow == mainWindow) return;
    mainWindow = isMainWindow;
    setNeedsDisplay();
}

void CalendarView::setDateRange(DayCode minimumDate, DayCode maximumDate) {
    if (minimumDate == minimum && maximumDate == maximum) return;
    minimum = minimumDate;
    maximum = maximumDate;
    offsets = CalendarLayout::monthOffsets(minimumDate, maximumDate);
    // A full list means the range may have been cut, so the maximum is pulled back to the last
    // month that has a block: from January 2020, 119 months on is December 2029. A range of
    // exactly 120 months passes through unchanged.
    if (offsets.size() == CalendarLayout::maximumMonths + 1)
        maximum = std::min(maximum, lastOfMonth(addMonths(minimum, CalendarLayout::maximumMonths - 1)));
    // A current date of 0 means none is chosen yet. Offsets exist only for a minimum not above the
    // maximum, which std::clamp requires.
    if (current != 0 && monthCount() > 0) {
        const DayCode held = std::clamp(current, minimum, maximum);
        if (held != current) {
            current = held;
            updateSelection(false);
        }
    }
    adjustSize();
    setNeedsDisplay();
}

void CalendarView::adjustSize() {
    const View* parent = superview();
    if (monthCount() == 0 || !parent) return;
    const Rect outer = parent->bounds();
    colWidth = CalendarLayout::columnWidth(outer.width);
    // At least as tall as the superview, so a short range still fills the visible area with
    // background.
    const platform::Size size{outer.width, std::max(outer.height, offsets.back())};
    if (frame().size() != size) setFrameSize(size);
}

void CalendarView::updateSelection(bool animated) {
    if (current == 0) return;
    const auto [first, last] = CalendarLayout::selectedPeriod(current, period);
    // Another day within the selected week or month changes the current date but not the period,
    // so nothing is redrawn, posted or scrolled.
    if (first == firstSelected && last == lastSelected) return;
    firstSelected = first;
    lastSelected = last;
    setNeedsDisplay();
    postNotification(NotificationName::calendarViewSelectionChanged, this);
    if (!suppressScrolling) scrollToCurrentDate(animated);
}

void CalendarView::scrollToCurrentDate(bool animated) {
    const View* parent = superview();
    // The range test also keeps the month difference below from going negative before it is cast
    // to an unsigned type.
    if (!parent || monthCount() == 0 || current < minimum || current > maximum) return;
    const std::size_t month = std::size_t((dayCodeYear(current) - dayCodeYear(minimum)) * 12 +
                                          (dayCodeMonth(current) - dayCodeMonth(minimum)));
    if (month >= monthCount()) return;
    const std::size_t first = CalendarLayout::firstShownMonth(offsets, month, parent->bounds().height);
    scrollToY(*this, offsets[first], animated);
}

void CalendarView::gotoPrev() {
    step(previousStep);
}

void CalendarView::gotoNext() {
    step(nextStep);
}

void CalendarView::gotoToday() {
    step(todayStep);
}

void CalendarView::step(DayCode (*next)(DayCode, PeriodViewOption)) {
    const platform::TimeInterval now = platform::Clock::now();
    // Measured from the last accepted step, since a dropped call leaves prevTime alone: after a
    // step at 0 s, one at 0.05 s is dropped and one at 0.12 s goes through, even if calls kept
    // coming in between.
    if (prevTime && now - *prevTime < debounceSeconds) return;
    // At either end of the range the clamp gives back the current date, and chooseDate then does
    // nothing.
    if (monthCount() > 0) chooseDate(std::clamp(next(current, period), minimum, maximum), true);
    prevTime = now;
}

void CalendarView::chooseDate(DayCode date, bool animated) {
    if (date == current) return;
    current = date;
    updateSelection(animated);
}

void CalendarView::close() {
    NotificationCenter::defaultCenter().removeObserver(this);
    // Makes drawRect return at once from here on.
    closing = true;
}

void CalendarView::mouseDown(const platform::Event& event) {
    if (!enabled) {
        View::mouseDown(event);
        return;
    }
    const auto date = CalendarLayout::dateAt(event.location, bounds(), colWidth, offsets, minimum, period);
    if (!date) return;
    // Keeps the strip still under the pointer: updateSelection reads this flag during chooseDate,
    // so it must be set before the call and cleared after it.
    suppressScrolling = true;
    // The clamp matters beyond out-of-range days: with period month a click yields day 1, so if
    // the minimum is 10 March, a click in March chooses the 10th.
    chooseDate(std::clamp(*date, minimum, maximum), false);
    suppressScrolling = false;
}

void CalendarView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (closing) return;
    context.setFillColor(contentBackground2Color());
    context.fillRect(dirtyRect);
    if (monthCount() == 0) return;
    const DayCode today = currentDayCode();
    // Searches the block bottoms, hence begin() + 1, for the first one not above the dirty area.
    // With offsets 6, 106, 206 and a top of 110 it finds index 2, so drawing starts at month 1. An
    // area below all blocks yields an index past the last month, and the loop does not run.
    const auto start = std::lower_bound(offsets.begin() + 1, offsets.end(), dirtyRect.y);
    for (std::size_t month = std::size_t(start - offsets.begin()) - 1;
         month < monthCount() && offsets[month] < dirtyRect.y + dirtyRect.height; ++month)
        drawMonth(context, month, today);
}

void CalendarView::drawMonth(platform::GraphicsContext& context, std::size_t month, DayCode today) {
    const Rect area = bounds();
    const DayCode first =
        addMonths(makeDayCode(dayCodeYear(minimum), dayCodeMonth(minimum), 1), std::int64_t(month));
    const Color selection = selectionColor(mainWindow, context.appearance());
    const double left = CalendarLayout::gridLeft(area, colWidth);
    const TextAttributes* title = &monthTitleAttributes();
    // Period month paints the whole block in one go, title included, which is why the day loop
    // below skips its own fill for that period.
    if (period == PeriodViewOption::month && firstSelected <= first && first <= lastSelected) {
        context.setFillColor(selection);
        context.fillRect({left - 3, offsets[month], 7 * colWidth + 10, offsets[month + 1] - offsets[month]});
        title = &selectedMonthTitleAttributes();
    }
    const std::string text = fmt::format("{} {}", monthName(dayCodeMonth(first)), dayCodeYear(first));
    const double width = platform::TextLayout::sizeWithAttributes(text, *title).width;
    platform::TextLayout::drawAtPoint(
        context, text, {area.x + (area.width - width) / 2, offsets[month] + CalendarLayout::titleTop},
        *title);
    double rowY = offsets[month] + CalendarLayout::firstRowTop;
    int column = dayOfWeek(first);
    std::optional<Rect> todayFrame;
    const int days = daysInMonth(dayCodeYear(first), dayCodeMonth(first));
    for (int day = 1; day <= days; ++day) {
        const DayCode date = makeDayCode(dayCodeYear(first), dayCodeMonth(first), day);
        const Rect cell = CalendarLayout::dayCell(area, colWidth, rowY, column);
        const bool selected = firstSelected <= date && date <= lastSelected;
        const TextAttributes* number = &dayAttributes();
        // Tested ahead of the range, so a selected day outside the range gets the white number,
        // not the faded one.
        if (selected) {
            if (period != PeriodViewOption::month) {
                context.setFillColor(selection);
                context.fillRect(cell);
            }
            number = &selectedDayAttributes();
        } else if (date < minimum || date > maximum) {
            number = &outOfRangeDayAttributes();
        }
        if (date == today) {
            const auto [across, down] = CalendarLayout::todayFrameGrowth(selected, period);
            // Growth applies to both sides, so the origin moves by it once and the size increases
            // by it twice. The frame is only stored here; drawn now, the fills of later cells
            // could cover the part that reaches beyond this cell.
            todayFrame =
                Rect{cell.x - across, cell.y - down, cell.width + 2 * across, cell.height + 2 * down};
        }
        const std::string digits = std::to_string(day);
        const double digitsWidth = platform::TextLayout::sizeWithAttributes(digits, *number).width;
        // Right-aligns the number by its measured width. It ends at the column's right edge
        // counted from gridLeft, 3 points short of the cell's own right edge, as dayCell shifts
        // cells by 3.
        platform::TextLayout::drawAtPoint(context, digits,
                                          {left + colWidth * column + colWidth - digitsWidth, rowY}, *number);
        if (++column == 7) {
            column = 0;
            rowY += CalendarLayout::rowHeight;
        }
    }
    // Stays empty for months that do not contain today.
    if (todayFrame) {
        context.setFillColor(Color::labelColor());
        context.frameRect(*todayFrame, todayFrameWidth);
    }
}
