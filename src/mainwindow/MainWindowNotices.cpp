/*
 * Decides when the notice banner is on show and makes room for it above the panes.
 * updateNoticeBanner looks for a notice the user has not dismissed and calls showNoticeBanner or
 * hideNoticeBanner, which change the layout just when bannerVisible changes.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/NoticeBannerView.h"
#include "mainwindow/NoticesView.h"
#include "platform/ui/Button.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "shell/PagingView.h"
#include "sync/records/Notice.h"
#include "sync/rink/RinkData.h"

#include <algorithm>

namespace {

// The pane container below the banner's top edge, less the banner while it is shown.
platform::Rect containerFrame(const platform::Rect& content, double top, bool bannerShown) {
    // With content 780 points high and the banner's top at 44, a hidden banner leaves 736 points
    // from y 44; a shown one takes its height off the top of that.
    const double y = top + (bannerShown ? noticeBannerHeight : 0);
    return {content.x, y, content.width, content.height - y};
}

} // namespace

void MainWindowController::showNoticeBanner() {
    // Set on each call, even if the banner is already up, because the rink or its notices may have
    // changed.
    noticeBannerView->setRinkData(currentRinkData());
    if (!bannerVisible) {
        bannerVisible = true;
        noticeBannerView->setVisible(true);
        for (platform::View* view :
             {static_cast<platform::View*>(noticeBannerView),
              static_cast<platform::View*>(dismissBannerButton),
              static_cast<platform::View*>(prevNoticeButton), static_cast<platform::View*>(nextNoticeButton)})
            view->setHidden(false);
        containerView->setFrame(
            containerFrame(window()->contentView()->bounds(), noticeBannerView->frame().y, true));
        // The container has just changed height, so the schedule's pages have to be laid out again
        // to fit.
        if (currentPaneKind_ == MainWindowPane::schedule) schedulePagingView->layoutPages();
    }
    noticeBannerView->needsData();
}

void MainWindowController::hideNoticeBanner() {
    if (bannerVisible) {
        bannerVisible = false;
        noticeBannerView->setVisible(false);
        for (platform::View* view :
             {static_cast<platform::View*>(noticeBannerView),
              static_cast<platform::View*>(dismissBannerButton),
              static_cast<platform::View*>(prevNoticeButton), static_cast<platform::View*>(nextNoticeButton)})
            view->setHidden(true);
        containerView->setFrame(
            containerFrame(window()->contentView()->bounds(), noticeBannerView->frame().y, false));
        if (currentPaneKind_ == MainWindowPane::schedule) schedulePagingView->layoutPages();
    }
    // Runs even if the banner was hidden already, so calling this does more than change the
    // layout.
    noticeBannerView->dismissCurrentNotice();
}

void MainWindowController::updateNoticeBanner() {
    const auto rink = currentRinkData();
    if (!rink) {
        hideNoticeBanner();
        return;
    }
    // The file has to be read before the cache is fetched below, or a rink's first check could
    // miss its notices.
    if (!rink->noticesFileRead()) rink->readNoticesFile();
    const auto cache = rink->noticesCache();
    const std::vector<std::int64_t> dismissed = rink->dismissedNotices();
    // With notices 3 and 5 and just 3 dismissed, 5 brings up the banner; with both dismissed, or
    // no notices at all, it is hidden.
    const bool undismissed =
        cache && std::any_of(cache->begin(), cache->end(), [&](const auto& notice) {
            return std::find(dismissed.begin(), dismissed.end(), notice->noticeID) == dismissed.end();
        });
    if (undismissed)
        showNoticeBanner();
    else
        hideNoticeBanner();
}

// Hiding the banner for another rink's change would dismiss this rink's notice on show.
void MainWindowController::noticesChanged(const platform::Notification& notification) {
    const auto rink = currentRinkData();
    // Compares addresses, so the sender has to pass the RinkData object itself.
    if (!rink || notification.object != static_cast<const void*>(rink.get())) return;
    updateNoticeBanner();
}

void MainWindowController::showNotice(const std::shared_ptr<const Notice>& notice) {
    switchToPane(MainWindowPane::notices);
    paneControl->setSelectedSegment(int(MainWindowPane::notices));
    noticesView->selectNotice(notice);
    // The focus moves only if the switch took effect, since the view would otherwise not be on
    // show.
    if (currentPaneKind_ == MainWindowPane::notices) window()->makeFirstResponder(noticesView);
}
