/*
 * Brings the header controls of the pane on show in line with the controller's current state, in
 * one switch over currentPaneKind_. Nothing is remembered between calls, so updatePaneHeader can
 * be run again after a change of pane, page, photo or document. The previous and next buttons
 * serve the schedule, photos and documents panes, and the back button the last two, so those cases
 * set visibility themselves instead of relying on what another pane left. Missing rink data hides
 * such controls.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/PaneHeaderText.h"
#include "media/AlbumView.h"
#include "media/DocCollectionView.h"
#include "media/GalleryView.h"
#include "platform/core/PdfDocument.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PdfView.h"
#include "platform/ui/Slider.h"
#include "schedule/ScheduleHeaderView.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/master/DataModel.h"
#include "sync/records/Doc.h"
#include "sync/records/PhotoAlbum.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <mutex>

namespace {

constexpr double galleryMinimumHeight = 120;
constexpr double albumMinimumHeight = 50;

void setHidden(std::initializer_list<platform::View*> views, bool hidden) {
    for (platform::View* view : views)
        view->setHidden(hidden);
}

void showBack(platform::Button& button, const char* title) {
    button.setTitle(title);
    // Sized after the title is set, because the button's titles differ in length.
    button.sizeToFit();
    button.setHidden(false);
}

} // namespace

void MainWindowController::updatePaneHeader() {
    const auto data = currentRinkData();
    switch (currentPaneKind_) {
    case MainWindowPane::info: {
        // The rink is held weakly; once it is gone, both flags stay false and both buttons are
        // hidden.
        const auto rink = currentRinkInfo.lock();
        bool website = false, map = false;
        if (rink) {
            // The rink's fields are read under the list lock and reduced to two flags, so the
            // buttons are updated after it is released.
            std::lock_guard lock(dataModel()->rinkListLock());
            website = !rink->websiteUrl.empty();
            // A coordinate of exactly 0 counts as not set, and a street is needed as well.
            map = rink->latitude != 0 && rink->longitude != 0 && !rink->street.empty();
        }
        visitWebsiteButton->setHidden(!website);
        locateOnMapButton->setHidden(!map);
        break;
    }
    case MainWindowPane::schedule: {
        setHidden({scheduleHeaderView, refreshRinkButton, gotoNowButton, gotoPrevButton, gotoNextButton},
                  !data);
        if (!data) break;
        // The weekly view is headed by the first day of its week, whichever day of it displayDate
        // is.
        scheduleHeaderView->setDate(scheduleViewOption_ == ScheduleViewOption::weekly ? weekStart(displayDate)
                                                                                      : displayDate);
        scheduleHeaderView->setNeedsDisplay();
        const DayCode today = currentDay().load();
        // Both ends of the calendar's range count as inside it.
        gotoNowButton->setEnabled(calendarView->minimumDate() <= today &&
                                  today <= calendarView->maximumDate());
        const DayCode first = calendarView->firstSelectedDate(), last = calendarView->lastSelectedDate();
        // Paging back stays possible until the selection takes in the start of the first week, and
        // forward until it takes in the end of the last. If the first week starts on 1 March, a
        // selection of 8 to 14 March enables the previous button and one of 1 to 7 March disables
        // it.
        const auto outside = [&](DayCode date) { return date < first || date > last; };
        gotoPrevButton->setEnabled(outside(data->firstWeek()));
        gotoNextButton->setEnabled(outside(weekEnd(data->lastWeek())));
        break;
    }
    case MainWindowPane::notices:
        break;
    case MainWindowPane::photos:
        if (!data) {
            setHidden({backButton, sizeSlider, gotoPrevButton, gotoNextButton}, true);
            titleLabel->setStringValue("");
            photoNumberField->setStringValue("");
            break;
        }
        switch (photoViewOption) {
        case PhotoViewOption::gallery: {
            backButton->setHidden(true);
            // Gallery and album share this slider but not its minimum, 120 here and 50 there, so
            // the lower end is set on each update, before the value. The upper end is kept.
            sizeSlider->setRange(galleryMinimumHeight, sizeSlider->maxValue());
            sizeSlider->setDoubleValue(galleryView->photoHeight());
            sizeSlider->setHidden(false);
            setHidden({gotoPrevButton, gotoNextButton}, true);
            // Read on first need, before the cached album list is asked for.
            if (!data->photosFileRead()) data->readPhotoCollectionFile();
            const auto albums = data->albumListCache();
            // A missing list is passed on as no value, which keeps it distinct from a list of 0
            // albums.
            photoNumberField->setStringValue(
                PaneHeaderText::albumCount(albums ? std::optional(albums->size()) : std::nullopt));
            titleLabel->setStringValue("Gallery");
            break;
        }
        case PhotoViewOption::album:
            showBack(*backButton, "Back to Gallery");
            sizeSlider->setRange(albumMinimumHeight, sizeSlider->maxValue());
            sizeSlider->setDoubleValue(albumView->photoHeight());
            sizeSlider->setHidden(false);
            setHidden({gotoPrevButton, gotoNextButton}, true);
            photoNumberField->setStringValue(
                PaneHeaderText::photoCount(currentAlbum ? currentAlbum->photoIDs.size() : 0));
            titleLabel->setStringValue(PaneHeaderText::albumTitle(currentAlbum ? currentAlbum->title : ""));
            break;
        case PhotoViewOption::single: {
            const std::size_t photos = currentAlbum ? currentAlbum->photoIDs.size() : 0;
            showBack(*backButton, "Back to Album");
            sizeSlider->setHidden(true);
            setHidden({gotoPrevButton, gotoNextButton}, false);
            gotoPrevButton->setEnabled(photoIndex > 0);
            // Adding 1 to the index, not subtracting 1 from the unsigned count, keeps this right
            // for 0 photos, where the subtraction would wrap around. With 5 photos, index 4 gives
            // 5 < 5 and disables the button.
            gotoNextButton->setEnabled(std::size_t(photoIndex) + 1 < photos);
            titleLabel->setStringValue(currentAlbum ? currentAlbum->title : "");
            photoNumberField->setStringValue(PaneHeaderText::photoPlace(std::size_t(photoIndex), photos));
            break;
        }
        }
        break;
    case MainWindowPane::documents:
        // Without rink data the pane takes the collection branch even if a single document was
        // open, and the slider is hidden too.
        if (!data || docViewOption == DocViewOption::collection) {
            setHidden({backButton, gotoPrevButton, gotoNextButton}, true);
            documentSlider->setHidden(!data);
            if (data) documentSlider->setDoubleValue(docCollectionView->previewHeight());
            docTitleLabel->setStringValue("");
            pageNumberLabel->setStringValue("");
            break;
        }
        showBack(*backButton, "Back to Documents");
        setHidden({gotoPrevButton, gotoNextButton}, false);
        documentSlider->setHidden(true);
        docTitleLabel->setStringValue(currentDoc ? currentDoc->title : "");
        // showDocumentPage dereferences currentDocument, so it is called only when there is a PDF;
        // otherwise the page number is blank.
        if (currentDoc && currentDoc->docDownloadStatus.isIdle() && currentDocument) {
            showDocumentPage();
        } else {
            pageNumberLabel->setStringValue("");
        }
        break;
    }
}
