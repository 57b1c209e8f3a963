/*
 * Draws a list of messages as rows of one fixed height and keeps the view as tall as its rows or
 * its superview, whichever is taller. New lines arrive through show, which moves to the main
 * thread if needed, stores them, fits the size and scrolls to the top; drawRect then paints the
 * rows that the dirty band touches. The flag changed marks lines that are stored but not yet
 * shown. The view needs its superview before awakeFromNib runs, and close ends both observing and
 * drawing.
 */
#include "shell/LogView.h"

#include "platform/core/MainThread.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "shell/ViewScrolling.h"
#include "sync/notifications/NotificationNames.h"

#include <algorithm>
#include <cmath>

using platform::Rect;

LogView::LogView(const Rect& frame) : View(frame) {}

LogView::~LogView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void LogView::awakeFromNib() {
    auto& center = platform::NotificationCenter::defaultCenter();
    if (View* parent = superview())
        center.addObserver(this, View::frameDidChangeNotification, parent,
                           [this](const platform::Notification&) { adjustSize(); });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const platform::Notification&) { checkObservers("LogView"); });
    // The shared style carries the report's columns to every text drawn with it.
    leftParagraphStyle()->tabStops = {{platform::TextAlignment::right, 60},
                                      {platform::TextAlignment::left, 75},
                                      {platform::TextAlignment::left, 275}};
    textAttr = {platform::Font::systemFont(12), platform::Color::labelColor(), leftParagraphStyle()};
    adjustSize();
    enableClearButton();
}

void LogView::adjustSize() {
    const View* parent = superview();
    if (!parent) return;
    const Rect outer = parent->bounds();
    // Three lines of 18 need 3 * 18 + 6 + 10 = 70; in a superview 400 high the view still becomes
    // 400 high, so its background covers the visible area.
    const double needed = height * static_cast<double>(lines.size()) + topMargin + bottomMargin;
    const platform::Size size{outer.width, std::max(needed, outer.height)};
    if (frame().size() != size) setFrameSize(size);
}

void LogView::show(std::vector<Message> newLines) {
    if (platform::MainThread::isCurrent()) {
        showLines(std::move(newLines));
        return;
    }
    // The main thread draws the list: it takes the new one there.
    platform::MainThread::post([weak = weak_from_this(), newLines = std::move(newLines)]() mutable {
        // The task holds the view weakly: if the view is gone by the time it runs, the lines are
        // dropped.
        if (const auto view = std::static_pointer_cast<LogView>(weak.lock()))
            view->showLines(std::move(newLines));
    });
}

void LogView::showLines(std::vector<Message> newLines) {
    lines = std::move(newLines);
    changed = true;
    showFromTop();
}

void LogView::showFromTop() {
    if (!platform::MainThread::isCurrent()) {
        platform::MainThread::post([weak = weak_from_this()] {
            if (const auto view = weak.lock()) static_cast<LogView&>(*view).showFromTop();
        });
        return;
    }
    adjustSize();
    scrollToY(*this, 0, false);
    setNeedsDisplay();
    changed = false;
}

void LogView::flushLog() {
    if (!platform::MainThread::isCurrent()) {
        platform::MainThread::post([weak = weak_from_this()] {
            if (const auto view = weak.lock()) static_cast<LogView&>(*view).flushLog();
        });
        return;
    }
    // showFromTop clears this flag too, so lines it has shown do not make the view scroll again.
    if (!changed) return;
    adjustSize();
    // The target is the bottom margin under the last line: for three lines, a strip 10 high from y
    // 60.
    scrollRangeToVisible(*this, height * static_cast<double>(lines.size()) + topMargin, bottomMargin, true);
    setNeedsDisplay();
    changed = false;
    enableClearButton();
}

void LogView::clearLog() {
    show({});
    enableClearButton();
}

void LogView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    // drawRect tests this before it paints even the background.
    closing = true;
}

void LogView::enableClearButton() {
    if (clearLogButton) clearLogButton->setEnabled(!lines.empty());
}

std::optional<LogView::LineRange> LogView::linesInBand(double y, double h, double lineHeight,
                                                       std::size_t count) {
    // The negated comparison turns away a NaN line height as well as zero and negative ones, ahead
    // of the divisions.
    if (count == 0 || !(lineHeight > 0)) return std::nullopt;
    const double first = std::max(0.0, std::floor((y - topMargin) / lineHeight));
    const double last = std::min(static_cast<double>(count - 1), std::ceil((y + h - topMargin) / lineHeight));
    // Two lines and a band from y 100 give first 5 and last 1, so no range. A band above the list
    // can make last negative, which must not reach the cast to an unsigned index.
    if (!(first <= last)) return std::nullopt;
    return LineRange{static_cast<std::size_t>(first), static_cast<std::size_t>(last)};
}

void LogView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (closing) return;
    context.setFillColor(contentBackground2Color());
    context.fillRect(dirtyRect);
    const auto range = linesInBand(dirtyRect.y, dirtyRect.height, height, lines.size());
    if (!range) return;
    const double width = bounds().width - 2 * sideMargin;
    for (std::size_t i = range->first; i <= range->last; ++i) {
        const Message& line = lines[i];
        // An empty line still takes up its row, because positions come from the index.
        if (line.text.empty()) continue;
        const Rect rect{sideMargin, height * static_cast<double>(i) + topMargin, width, height};
        platform::TextLayout::drawInRect(context, line.text, rect, line.attr ? *line.attr : textAttr,
                                         platform::usesLineFragmentOrigin |
                                             platform::truncatesLastVisibleLine);
    }
}
