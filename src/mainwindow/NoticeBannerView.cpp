/*
 * Paints one undismissed notice of the current rink at a time and steps through the rest. Changes
 * pass through requestData to the reload helper, which calls loadData; that refills notices and
 * noticeIDs, and drawRect paints the entry at index. A hidden view skips repaints, and setVisible
 * catches up when it is shown again. Stepping dismisses the notice being left without taking it
 * out of the lists itself. After close, loading and drawing stop for good.
 */
#include "mainwindow/NoticeBannerView.h"

#include "mainwindow/MainWindowController.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Notice.h"
#include "sync/rink/RinkData.h"

#include <fmt/format.h>

#include <algorithm>

using platform::Notification;
using platform::NotificationCenter;
using platform::Rect;
using platform::TextAttributes;

namespace {

// The right edge that the count field and the buttons keep.
constexpr double controlsWidth = 80;
constexpr platform::TextDrawingOptions bannerTextOptions =
    platform::usesLineFragmentOrigin | platform::truncatesLastVisibleLine;

// Built on the first call and shared from then on, so the font is not created during static
// initialization.
const TextAttributes& bannerSummaryAttributes() {
    static const TextAttributes attributes{platform::Font::boldSystemFont(14), platform::Color::white(),
                                           leftParagraphStyle()};
    return attributes;
}

const TextAttributes& bannerDetailAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(12), platform::Color::white(),
                                           leftSpacing3ParagraphStyle()};
    return attributes;
}

const platform::Color bannerBackgroundColor{0.1, 0.1, 0.7, 1.0};

} // namespace

NoticeBannerView::~NoticeBannerView() {
    // The handlers capture this, so they must not outlive the view, whether or not close was
    // called.
    NotificationCenter::defaultCenter().removeObserver(this);
}

void NoticeBannerView::awakeFromNib() {
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(this, frameDidChangeNotification, superview(),
                       [this](const Notification&) { setNeedsDisplay(); });
    reload.observe([this] { loadData(); });
    // Observed for any sender, then compared with the rink shown now, so a later setRinkData needs
    // no new registration.
    center.addObserver(this, NotificationName::noticesChanged, nullptr, [this](const Notification& n) {
        const auto shownRink = rink.lock();
        if (shownRink && n.object == static_cast<const void*>(shownRink.get())) requestData();
    });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const Notification&) { checkObservers("NoticeBannerView"); });
    // The controls may be null, so they are tested here and wherever they are used.
    if (prevButton) prevButton->setAction([this](platform::Button&) { prevNotice(); });
    if (nextButton) nextButton->setAction([this](platform::Button&) { nextNotice(); });
    requestData();
}

void NoticeBannerView::setRinkData(const std::shared_ptr<RinkData>& rinkData) {
    // The same rink again causes no reload. For another one index is kept, and loadData holds it
    // to the new count; needsData is the call that goes back to the first notice.
    if (rinkData == rink.lock()) return;
    rink = rinkData;
    requestData();
}

void NoticeBannerView::setVisible(bool visible) {
    if (visible == shown) return;
    shown = visible;
    if (!visible) return;
    // An awaited load repaints by itself; otherwise the notices already held are drawn again.
    // shown is set beforehand because setNeedsDisplay ignores a hidden view.
    if (!reload.requestAwaitedLoad()) setNeedsDisplay();
}

void NoticeBannerView::needsData() {
    index = 0;
    requestData();
}

void NoticeBannerView::requestData() {
    if (!closing) reload.needsData(shown);
}

void NoticeBannerView::loadData() {
    if (closing) return;
    reload.loadStarted();
    setNeedsDisplay();
    // The two lists are cleared and filled together, so that one index serves both.
    notices.clear();
    noticeIDs.clear();
    if (const auto shownRink = rink.lock()) {
        // The file is read only when the rink has not done so yet.
        if (!shownRink->noticesFileRead()) shownRink->readNoticesFile();
        const std::vector<std::int64_t> dismissed = shownRink->dismissedNotices();
        if (const auto cache = shownRink->noticesCache())
            for (const auto& notice : *cache)
                if (std::find(dismissed.begin(), dismissed.end(), notice->noticeID) == dismissed.end()) {
                    notices.push_back(notice);
                    noticeIDs.push_back(notice->noticeID);
                }
    }
    const std::size_t n = noticeIDs.size();
    // An index of 3 with two notices left becomes 1. With none left it stays as it is, so the
    // users of index test it against the list's size.
    if (n > 0 && index >= n) index = n - 1;
    // With fewer than two notices there is nothing to count or step through.
    for (platform::View* control :
         {static_cast<platform::View*>(countField), static_cast<platform::View*>(prevButton),
          static_cast<platform::View*>(nextButton)})
        if (control) control->setHidden(n < 2);
    updateCount();
}

void NoticeBannerView::updateCount() {
    const std::size_t n = notices.size();
    if (n < 2) return;
    // index counts from 0: the first of three reads "1 of 3", with only the next button enabled.
    if (countField) countField->setStringValue(fmt::format("{} of {}", index + 1, n));
    if (prevButton) prevButton->setEnabled(index >= 1);
    if (nextButton) nextButton->setEnabled(index + 1 < n);
}

void NoticeBannerView::dismissAt(std::size_t position) {
    // A rink that has gone or a position past the end makes this do nothing.
    if (const auto shownRink = rink.lock(); shownRink && position < noticeIDs.size())
        shownRink->dismissNotice(noticeIDs[position]);
}

void NoticeBannerView::nextNotice() {
    // Adding 1 to index, not taking 1 from the size, keeps the unsigned comparison right for an
    // empty list. At the last notice nothing is dismissed.
    if (index + 1 >= noticeIDs.size()) return;
    // Comes before the step, while index still points at the notice being left.
    dismissAt(index);
    ++index;
    setNeedsDisplay();
    updateCount();
}

void NoticeBannerView::prevNotice() {
    if (index < 1) return;
    // Going back also dismisses the notice being left.
    dismissAt(index);
    --index;
    setNeedsDisplay();
    updateCount();
}

void NoticeBannerView::dismissCurrentNotice() {
    // Has to precede the clearing, since it looks up the ID in noticeIDs.
    dismissAt(index);
    index = 0;
    notices.clear();
    noticeIDs.clear();
}

void NoticeBannerView::close() {
    // closing also stops requests that come by a direct call, and the null owner makes mouseDown
    // ignore clicks.
    NotificationCenter::defaultCenter().removeObserver(this);
    owner = nullptr;
    closing = true;
}

void NoticeBannerView::setNeedsDisplay() {
    if (shown) View::setNeedsDisplay();
}

void NoticeBannerView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    // Until awaited data has been loaded nothing is painted, not even the background.
    if (closing || reload.isAwaitingData()) return;
    context.setFillColor(bannerBackgroundColor);
    context.fillRect(dirtyRect);
    if (index >= notices.size()) return;
    const Notice& notice = *notices[index];
    const Rect area = bounds();
    // 20 points are kept on the left and the controls' strip on the right: bounds 600 wide leave
    // 500 for text.
    const double textWidth = area.width - 20 - controlsWidth;
    double y = 6;
    if (!notice.summary.empty()) {
        const double h =
            platform::TextLayout::boundingRectWithSize(notice.summary, {textWidth, area.height - 12},
                                                       bannerSummaryAttributes(), bannerTextOptions)
                .height;
        context.drawText(notice.summary, {20, 6, textWidth, h}, bannerSummaryAttributes(), bannerTextOptions);
        // A summary 17 high puts the detail at 6 + 17 + 4 = 27; without a summary it starts at 6.
        // In a banner 60 high that leaves 60 - 6 - 27 = 27 for the detail, with 6 points free
        // below.
        y = 6 + h + 4;
    }
    if (!notice.detail.empty()) {
        const double h =
            platform::TextLayout::boundingRectWithSize(notice.detail, {textWidth, area.height - 6 - y},
                                                       bannerDetailAttributes(), bannerTextOptions)
                .height;
        context.drawText(notice.detail, {20, y, textWidth, h}, bannerDetailAttributes(), bannerTextOptions);
    }
}

void NoticeBannerView::mouseDown(const platform::Event& event) {
    platform::trace("NoticeBannerView mouseDown\n");
    // A hidden banner hands the click to the base class.
    if (!shown) {
        View::mouseDown(event);
        return;
    }
    // Clicks in the right strip open nothing, and neither do clicks with no notice at index.
    if (event.location.x < bounds().width - controlsWidth && index < notices.size() && owner)
        owner->showNotice(notices[index]);
}
