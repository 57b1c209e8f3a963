/*
 * Refreshes whichever pane is current and handles the info pane's contents and links.
 * updateInfoPane branches on the current pane; for the info pane it calls showRinkInfo, which puts
 * up the rink's text, logo and cover photo. The photo notifications lead back to updateInfoPane
 * once they are known to concern this rink and, for a single photo, the cover held in coverPhoto.
 * The link buttons copy what they need from the rink under the rink list lock and open the link
 * after releasing it.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/NoticesView.h"
#include "mainwindow/RinkInfoText.h"
#include "mainwindow/RinkLinks.h"
#include "media/DocCollectionView.h"
#include "media/GalleryView.h"
#include "media/GridLayout.h"
#include "platform/core/Trace.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "shell/DeviceResolution.h"
#include "shell/ImageDisplayView.h"
#include "shell/PagingView.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/UrlOpener.h"
#include "sync/records/Photo.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <mutex>

#include <fmt/format.h>

namespace {

// The photo's version whose pixels fill the view on the window's screen, else its largest; none
// while it has no usable version or the version's file is not there yet.
std::shared_ptr<const platform::Image> coverImage(Photo& photo, const platform::View& view) {
    // Frames are in points, 72 to the inch, and the resolution turns them into pixels: a frame of
    // 384 by 320 points at 144 dpi asks for 768 by 640 pixels.
    const platform::Size dpi = deviceResolution(view.window());
    const platform::Rect frame = view.frame();
    const auto version =
        chooseImageVersion(photo.versions, {dpi.width * frame.width / 72, dpi.height * frame.height / 72});
    if (!version) return nullptr;
    // The image number is one above the chosen version's index, so index 0 asks for image 1.
    auto image = photo.image(int(*version) + 1);
    return image == platform::Image::emptyImage() ? nullptr : image;
}

// Does nothing without a link or an opener, so callers can pass on an empty result from RinkLinks
// unchecked.
void openLink(const std::optional<std::string>& url, const char* what) {
    UrlOpener* opener = urlOpener();
    if (!url || !opener) return;
    platform::trace(fmt::format("{}: {}\n", what, *url));
    opener->openUrl(*url);
}

} // namespace

void MainWindowController::wireInfoPane() {
    visitWebsiteButton->setAction([this](platform::Button&) { visitWebsite(); });
    locateOnMapButton->setAction([this](platform::Button&) { locateOnMap(); });
}

void MainWindowController::updateInfoPane() {
    switch (currentPaneKind_) {
    case MainWindowPane::info:
        showRinkInfo();
        break;
    case MainWindowPane::schedule:
        scheduleLogoView->setNeedsDisplay();
        rebuildVenueButtons();
        rebuildChimeMenu();
        schedulePagingView->reloadPages();
        syncScheduleDayRange();
        break;
    case MainWindowPane::notices:
        noticesView->setRinkData(currentRinkData());
        break;
    case MainWindowPane::photos:
        if (photoViewOption == PhotoViewOption::gallery)
            galleryView->setRinkData(currentRinkData());
        else if (photoViewOption == PhotoViewOption::single)
            photoPagingView->reloadPages();
        break;
    case MainWindowPane::documents:
        if (docViewOption == DocViewOption::collection) docCollectionView->setRinkData(currentRinkData());
        break;
    }
    updatePaneHeader();
}

void MainWindowController::showRinkInfo() {
    // The rink is held weakly: once it is gone, the text and photo are cleared and the "No Rink
    // Selected" label appears.
    const auto rink = currentRinkInfo.lock();
    std::shared_ptr<Photo> cover;
    std::shared_ptr<const platform::Image> image;
    if (rink) {
        std::string text;
        {
            // Held just while the text is composed from the record; the views are updated after it
            // is released.
            std::lock_guard lock(dataModel()->rinkListLock());
            text = rinkInfoText(*rink);
        }
        rinkInfoField->setStringValue(text);
        if (const auto data = currentRinkData()) cover = data->coverPhotoCache();
        if (cover) image = coverImage(*cover, *rinkInfoPhotoView);
    } else {
        rinkInfoField->setStringValue("");
    }
    noRinkSelectedLabel->setHidden(bool(rink));
    // Keeps startShowing and stopShowing paired: a refresh with the same cover calls neither, and
    // without a rink the new cover is null, so the old one is stopped and let go.
    if (cover != coverPhoto) {
        if (cover) cover->startShowing();
        if (coverPhoto) coverPhoto->stopShowing();
        coverPhoto = cover;
    }
    rinkInfoLogoView->setNeedsDisplay();
    rinkInfoPhotoView->setImage(image);
}

void MainWindowController::coverPhotoChanged(const platform::Notification& notification) {
    if (concernsRink(notification) && currentPaneKind_ == MainWindowPane::info) updateInfoPane();
}

// A change of the cover photo or of its image: the info pane shows its new state.
void MainWindowController::photoChanged(const platform::Notification& notification) {
    if (currentPaneKind_ != MainWindowPane::info || !coverPhoto || !concernsRink(notification)) return;
    // A notification without a photoID is ignored, as is one for a photo other than the cover.
    const auto* photoID = notification.value<std::int64_t>("photoID");
    if (photoID && *photoID == coverPhoto->photoID) updateInfoPane();
}

void MainWindowController::photoImageChanged(const platform::Notification& notification) {
    photoChanged(notification);
}

void MainWindowController::visitWebsite() {
    const auto rink = currentRinkInfo.lock();
    if (!rink) return;
    std::string url;
    {
        std::lock_guard lock(dataModel()->rinkListLock());
        url = rink->websiteUrl;
    }
    openLink(RinkLinks::website(url), "visitWebsite");
}

void MainWindowController::locateOnMap() {
    const auto rink = currentRinkInfo.lock();
    if (!rink) return;
    double latitude = 0, longitude = 0;
    {
        std::lock_guard lock(dataModel()->rinkListLock());
        latitude = rink->latitude;
        longitude = rink->longitude;
    }
    openLink(RinkLinks::map(latitude, longitude), "locateOnMap");
}
