/*
 * Draws a scrolling list of notices, keeps one of them selected and sizes itself to its superview.
 * A change of rink or notices asks reload for a load; loadData then takes the rink's cached
 * notices, measures the bands and restores the selection. While that load is awaited the view
 * neither draws nor invalidates, and a notice picked meanwhile is parked in toSelect. Drawing, hit
 * testing and scrolling all read bandOffsets, so it has to be measured again whenever the notices
 * or the width change.
 */
#include "mainwindow/NoticesView.h"

#include "mainwindow/MainWindowController.h"
#include "mainwindow/NoticesLayout.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "shell/ViewScrolling.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Notice.h"
#include "sync/rink/RinkData.h"

#include <algorithm>

using platform::Notification;
using platform::NotificationCenter;
using platform::Rect;

NoticesView::NoticesView(const Rect& frame) : View(frame) {
    setAcceptsFirstResponder(true);
}

NoticesView::~NoticesView() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

void NoticesView::awakeFromNib() {
    auto& center = NotificationCenter::defaultCenter();
    // The superview is read once, here, so the view must already sit in its container when this
    // runs.
    center.addObserver(this, frameDidChangeNotification, superview(),
                       [this](const Notification&) { adjustSize(); });
    reload.observe([this] { loadData(); });
    center.addObserver(this, NotificationName::noticesChanged, nullptr, [this](const Notification& n) {
        const auto shownRink = rink.lock();
        // Matches by address, so changes to another rink's notices are ignored, as are all of them
        // once the shown rink is gone.
        if (shownRink && n.object == static_cast<const void*>(shownRink.get())) needsData();
    });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const Notification&) { checkObservers("NoticesView"); });
    adjustSize();
    needsData();
}

void NoticesView::setWindowController(MainWindowController* controller) {
    owner = controller;
    platform::Window* host = controller ? controller->window() : nullptr;
    if (host) activity.followMainState(this, host);
}

void NoticesView::setRinkData(const std::shared_ptr<RinkData>& rinkData) {
    if (rinkData == rink.lock()) return;
    rink = rinkData;
    needsData();
}

void NoticesView::setVisible(bool visible) {
    if (visible == shown) return;
    // Set before the calls below, since setNeedsDisplay drops requests while shown is false.
    shown = visible;
    if (!visible) return;
    if (!reload.requestAwaitedLoad()) setNeedsDisplay();
}

void NoticesView::needsData() {
    if (!closing) reload.needsData(shown);
}

void NoticesView::loadData() {
    if (closing) return;
    // Comes before the rest, because setNeedsDisplay and adjustSize do nothing, and selectNotice
    // only parks its notice, while data is awaited.
    reload.loadStarted();
    setNeedsDisplay();
    // Carries the selection over the reload unless another notice was picked while waiting. It
    // survives only if the new list holds the same Notice object, as the lookup compares pointers.
    if (!toSelect) toSelect = selected;
    notices.clear();
    if (const auto shownRink = rink.lock()) {
        if (!shownRink->noticesFileRead()) shownRink->readNoticesFile();
        // Without a cache the list stays empty and drawRect shows a message instead.
        if (auto cache = shownRink->noticesCache()) notices = std::move(*cache);
    }
    // The bands must be measured before the selection, because selectNotice scrolls to a band and
    // bandRect needs offsets that fit the new list.
    adjustSize();
    selectNotice(std::exchange(toSelect, nullptr));
}

void NoticesView::adjustSize() {
    if (reload.isAwaitingData() || !superview()) return;
    const Rect outer = superview()->bounds();
    // The 40 is the 20-point margin that drawNotice leaves on either side of the text.
    bandOffsets = noticeBandOffsets(notices, outer.width - 40);
    // Leaves 10 points below the last band and fills at least the container: in one 500 high,
    // bands ending at 300 give 500 and bands ending at 620 give 630.
    const double height = std::max(bandOffsets.back() + 10, outer.height);
    const Rect current = frame();
    // The offsets are already up to date here even when the frame needs no change.
    if (current.width == outer.width && current.height == height) return;
    setFrame({current.x, current.y, outer.width, height});
    setNeedsDisplay();
}

Rect NoticesView::bandRect(const std::shared_ptr<const Notice>& notice) const {
    const auto found = std::find(notices.begin(), notices.end(), notice);
    // The offsets fit the list only when they have exactly one entry more; otherwise, or for a
    // notice that is not listed, the rect is empty.
    if (found == notices.end() || bandOffsets.size() != notices.size() + 1) return {};
    const auto i = std::size_t(found - notices.begin());
    return {0, bandOffsets[i], bounds().width, bandOffsets[i + 1] - bandOffsets[i]};
}

void NoticesView::selectNotice(const std::shared_ptr<const Notice>& notice) {
    if (reload.isAwaitingData()) {
        toSelect = notice;
        return;
    }
    const bool listed = std::find(notices.begin(), notices.end(), notice) != notices.end();
    const std::shared_ptr<const Notice> chosen = listed ? notice : nullptr;
    // Choosing the selected notice again neither redraws nor scrolls.
    if (chosen == selected) return;
    if (selected) setNeedsDisplayInRect(bandRect(selected));
    selected = chosen;
    if (!selected) return;
    const Rect band = bandRect(selected);
    setNeedsDisplayInRect(band);
    scrollRangeToVisible(*this, band.y, band.height, true);
}

// Runs as the callback given to activity, whose isActive decides the colour of the selection frame
// in drawRect.
void NoticesView::redrawSelection() {
    if (selected) setNeedsDisplayInRect(bandRect(selected));
}

bool NoticesView::becomeFirstResponder() {
    activity.becomeFirstResponder(window());
    return true;
}

bool NoticesView::resignFirstResponder() {
    activity.resignFirstResponder();
    return true;
}

void NoticesView::close() {
    NotificationCenter::defaultCenter().removeObserver(this);
    owner = nullptr;
    // Turns away a load that was requested before the close, and any later drawing.
    closing = true;
}

void NoticesView::setNeedsDisplay() {
    // A request dropped here is made up for later: loadData and setVisible ask for a redraw
    // themselves.
    if (shown && !reload.isAwaitingData()) View::setNeedsDisplay();
}

void NoticesView::setNeedsDisplayInRect(const Rect& rect) {
    if (shown && !reload.isAwaitingData()) View::setNeedsDisplayInRect(rect);
}

void NoticesView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (closing || reload.isAwaitingData()) return;
    context.setFillColor(contentBackgroundColor());
    context.fillRect(dirtyRect);
    const Rect area = bounds();
    if (notices.empty()) {
        context.drawText(rink.lock() ? "No Notices" : "No Rink Selected",
                         {0, (area.height - 24) / 2, area.width, 24}, centeredSecondaryTextAttributes(),
                         platform::usesLineFragmentOrigin);
        return;
    }
    // The second bound keeps i + 1 inside bandOffsets.
    for (std::size_t i = 0; i < notices.size() && i + 1 < bandOffsets.size(); ++i) {
        const double top = bandOffsets[i];
        const double bottom = bandOffsets[i + 1];
        const Rect band{0, top, area.width, bottom - top};
        if (band.intersects(dirtyRect)) {
            drawNotice(context, *notices[i], top);
            if (notices[i] == selected) {
                context.setFillColor(activity.isActive() ? selectedContentColor()
                                                         : inactiveSelectedContentFrameColor());
                context.frameRect(band, 2.0);
            }
        }
        context.setStrokeColor(platform::Color::gridColor());
        context.strokeLine({10, bottom}, {area.width - 10, bottom});
    }
}

// Follows the same steps as noticeBandOffsets: 10 above, 6 after each text that is not empty, the
// same width and attributes. Changing one without the other would let the texts run out of their
// band.
void NoticesView::drawNotice(platform::GraphicsContext& context, const Notice& notice, double top) const {
    const double width = bounds().width;
    const double textWidth = width - 40;
    double y = top + 10;
    for (const auto& [text, attributes] : {std::pair{&notice.summary, &noticeSummaryAttributes()},
                                           std::pair{&notice.detail, &noticeDetailAttributes()}}) {
        if (text->empty()) continue;
        const double h = platform::TextLayout::boundingRectWithSize(*text, {textWidth, 0}, *attributes,
                                                                    platform::usesLineFragmentOrigin)
                             .height;
        context.drawText(*text, {20, y, textWidth, h}, *attributes, platform::usesLineFragmentOrigin);
        y += h + 6;
    }
    const std::string line = noticeDateLine(notice.date);
    const Rect date = platform::TextLayout::boundingRectWithSize(line, {textWidth, 0}, noticeDateAttributes(),
                                                                 platform::usesLineFragmentOrigin);
    context.drawText(line, {width - 20 - date.width, y, date.width, date.height}, noticeDateAttributes(),
                     platform::usesLineFragmentOrigin);
}

void NoticesView::mouseDown(const platform::Event& event) {
    const auto band = noticeBandAt(bandOffsets, event.location.y);
    // A click below the last band passes null, which clears the selection.
    selectNotice(band ? notices[*band] : nullptr);
}
