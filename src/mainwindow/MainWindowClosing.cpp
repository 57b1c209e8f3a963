#include "mainwindow/MainWindowController.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/NoticeBannerView.h"
#include "mainwindow/NoticesView.h"
#include "mainwindow/RinkListView.h"
#include "media/AlbumView.h"
#include "media/DocCollectionView.h"
#include "media/DocStatusView.h"
#include "media/GalleryView.h"
#include "media/PhotoView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "schedule/ScheduleHeaderView.h"
#include "shell/AppController.h"
#include "shell/ClockFaceDatePicker.h"
#include "shell/ClockTimer.h"
#include "shell/ImageDisplayView.h"
#include "shell/PagingView.h"
#include "shell/RefreshStatusViewController.h"
#include "shell/WindowPane.h"
#include "sync/records/Doc.h"
#include "sync/records/Photo.h"
#include "sync/rink/RinkData.h"

bool MainWindowController::windowShouldClose(platform::Window&) {
    return !openPopover;
}

void MainWindowController::windowWillClose(platform::Window& closing) {
    // A close that was not asked first (the application's quit) takes the popover with it.
    if (openPopover) openPopover->popover->close();
    if (const auto rink = currentRinkData()) {
        rink->setChimeVenueID(chimeVenueID);
        rink->setWeeklyVenueID(weeklyChosenVenueID_);
        rink->setDailyVenueIDs(dailyChosenVenueIDs_);
    }
    closing.makeFirstResponder(nullptr);
    closing.setAcceptsMouseMovedEvents(false);
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    noticeBannerView->dismissCurrentNotice();
    giveBackViewCounts();
    closeViews();
    rinkInfoLogoView->setImageProvider(nullptr);
    scheduleLogoView->setImageProvider(nullptr);
    clockTimer().removeClockFace(clockFace);
    schedulePagingView->close();
    photoPagingView->close();
    if (coverPhoto) coverPhoto->stopShowing();
    if (currentDoc) currentDoc->stopShowing();
    if (currentPane) currentPane->removeFromSuperview();
    // The views inside the panes stay until the controller goes: the outlets that point into them,
    // which the settings read, never dangle.
    closedPanes = {infoPane, photosPane, schedulePane, noticesPane, documentsPane};
    currentPane = infoPane = photosPane = schedulePane = noticesPane = documentsPane = nullptr;
    if (AppController* app = appController()) app->removeWindowController(*this, true);
}

// What the panes show is made invisible first, so that every view gives back the counts it holds
// while it shows a photo or a document; a photo page's count goes through its photo's setter.
void MainWindowController::giveBackViewCounts() {
    schedulePagingView->setVisible(false);
    photoPagingView->setVisible(false);
    galleryView->setVisible(false);
    albumView->setVisible(false);
    docCollectionView->setVisible(false);
    clearPhotoPages();
}

void MainWindowController::closeViews() {
    albumView->close();
    docCollectionView->close();
    docStatusView->close();
    galleryView->close();
    noticeBannerView->close();
    noticesView->close();
    rinkListView->close();
    scheduleHeaderView->close();
    calendarView->close();
    for (const auto& pane : {infoPane, photosPane, schedulePane, noticesPane, documentsPane})
        pane->close();
}
