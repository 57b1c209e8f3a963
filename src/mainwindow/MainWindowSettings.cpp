/*
 * Turns the state of a window into a keyed settings map and back again. windowSettings does the
 * saving; restoreSettings treats a missing key as "leave it as it is" in most places and holds
 * numbers to their ranges. restoreSettings and defaultSettings both switch the pane and then end
 * in applyCommonTail, which takes its dates from the current rink's data, so the rink has to be
 * set before the tail runs.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/GridHeight.h"
#include "mainwindow/RinkListView.h"
#include "mainwindow/SettingRange.h"
#include "media/AlbumView.h"
#include "media/DocCollectionView.h"
#include "media/GalleryView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Window.h"
#include "shell/PagingView.h"
#include "shell/SettingsValues.h"
#include "shell/WindowPane.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/master/DataModel.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <array>

using platform::Value;

namespace {

using FontSize = std::optional<double> MainWindowController::*;

// The remembered text sizes by key, with the older key each falls back to.
struct FontSizeKey {
    // windowSettings writes under this name alone, so a value read through the older key is saved
    // under the newer one next time.
    const char* key;
    // Null where there is no fallback; restoreSettings tests it before the lookup.
    const char* olderKey;
    FontSize field;
};
const std::array<FontSizeKey, 6> fontSizeKeys{{
    {"weeklyFontSizeFit", "fontSizeFit", &MainWindowController::weeklyFontSizeFit},
    {"weeklyFontSizeScroll", "fontSizeScroll", &MainWindowController::weeklyFontSizeScroll},
    {"dailyFontSizeSingleFit", nullptr, &MainWindowController::dailyFontSizeSingleFit},
    {"dailyFontSizeSingleScroll", nullptr, &MainWindowController::dailyFontSizeSingleScroll},
    {"dailyFontSizeMultiFit", nullptr, &MainWindowController::dailyFontSizeMultiFit},
    {"dailyFontSizeMultiScroll", nullptr, &MainWindowController::dailyFontSizeMultiScroll},
}};

// Stores a saved height held to its range; a grid that does not wait for data lays itself out
// again when its height changed.
template <typename Grid>
void restoreHeight(const WindowSettingsProtocol::Settings& settings, const char* key,
                   const SettingRange& range, Grid& grid, double (Grid::*get)() const,
                   void (Grid::*set)(double)) {
    // Without a saved number the grid keeps the height it has.
    const auto saved = numberSetting(settings, key);
    if (!saved) return;
    setGridHeight(grid, get, set, *range.clamped(*saved));
}

} // namespace

WindowSettingsProtocol::Settings MainWindowController::windowSettings() const {
    // The rink is held weakly, so one that has gone away is saved as 0, which restoreSettings
    // reads as no rink.
    const auto rink = currentRinkInfo.lock();
    Settings settings{
        {"rinkID", Value::fromInt64(rink ? rink->rinkID : 0)},
        {"currentPaneKind", Value::fromInt64(std::int64_t(currentPaneKind_))},
        {"scheduleViewOption", Value::fromInt64(std::int64_t(scheduleViewOption_))},
        {"fitVertically", Value::fromBool(fitVertically_)},
        {"galleryViewPhotoHeight", Value::fromDouble(galleryView->photoHeight())},
        {"albumViewPhotoHeight", Value::fromDouble(albumView->photoHeight())},
        {"previewHeight", Value::fromDouble(docCollectionView->previewHeight())},
        {"showRinks", Value::fromBool(showRinks)},
        {"showCalendar", Value::fromBool(showCalendar)},
    };
    // An unset size is left out of the map, so that restoring leaves its field alone instead of
    // giving it a made-up number.
    for (const FontSizeKey& size : fontSizeKeys)
        if (const auto& value = this->*size.field) settings[size.key] = Value::fromDouble(*value);
    return settings;
}

void MainWindowController::restoreSettings(const Settings& settings) {
    // A number outside 0 to mainWindowPaneCount - 1 falls back to the info pane, since the cast
    // alone would let it through. With no saved number the present pane stays.
    if (const auto pane = intSetting(settings, "currentPaneKind"))
        currentPaneKind_ =
            *pane >= 0 && *pane < mainWindowPaneCount ? MainWindowPane(*pane) : MainWindowPane::info;
    // Unlike the pane, an option other than 0 or 1 is ignored and the present one stays.
    if (const auto option = intSetting(settings, "scheduleViewOption");
        option && (*option == 0 || *option == 1))
        setScheduleViewOption(ScheduleViewOption(*option));
    for (const FontSizeKey& size : fontSizeKeys) {
        auto value = numberSetting(settings, size.key);
        // The older key counts only when the newer gives no number: a fontSizeFit of 14 reaches
        // weeklyFontSizeFit only if weeklyFontSizeFit itself was not saved. Either value is then
        // clamped.
        if (!value && size.olderKey) value = numberSetting(settings, size.olderKey);
        if (value) this->*size.field = fontSizeRange.clamped(*value);
    }
    if (const auto fit = boolSetting(settings, "fitVertically")) setFitVertically(*fit);
    // Grid is named here because the height members belong to PhotoGridView: deduced from
    // *galleryView it would be GalleryView, and the two answers would conflict.
    restoreHeight<PhotoGridView>(settings, "galleryViewPhotoHeight", galleryPhotoHeightRange, *galleryView,
                                 &GalleryView::photoHeight, &GalleryView::setPhotoHeight);
    restoreHeight<PhotoGridView>(settings, "albumViewPhotoHeight", albumPhotoHeightRange, *albumView,
                                 &AlbumView::photoHeight, &AlbumView::setPhotoHeight);
    restoreHeight(settings, "previewHeight", previewHeightRange, *docCollectionView,
                  &DocCollectionView::previewHeight, &DocCollectionView::setPreviewHeight);

    // This works on whatever currentPane holds at the moment, so it has to come before
    // switchToPane.
    removeCurrentPaneObservers();
    switchToPane(currentPaneKind_);
    paneControl->setSelectedSegment(int(currentPaneKind_));

    const auto rinkID = intSetting(settings, "rinkID");
    const DataModel* model = dataModel();
    // A missing ID, an ID of 0 and a missing data model all give a null rink. It is still passed
    // on below, so that the list and the window agree on having none.
    const auto rink =
        rinkID && *rinkID != 0 && model ? model->rinkInfo(*rinkID) : std::shared_ptr<RinkInfo>();
    rinkListView->selectRink(rink);
    setCurrentRink(rink);
    // The saved showRinks counts only when a rink was found; otherwise the flag goes on, whatever
    // was saved.
    if (rink) {
        if (const auto show = boolSetting(settings, "showRinks")) showRinks = *show;
        if (!showRinks) hideRinkSidebar();
    } else {
        showRinks = true;
    }
    if (const auto show = boolSetting(settings, "showCalendar")) showCalendar = *show;
    if (!showCalendar) hideCalendarSidebar();
    applyCommonTail();
}

// Works from the values the members already hold: the same pane switch and tail as
// restoreSettings, with no change of rink or sidebars.
void MainWindowController::defaultSettings() {
    removeCurrentPaneObservers();
    switchToPane(currentPaneKind_);
    paneControl->setSelectedSegment(int(currentPaneKind_));
    applyCommonTail();
}

void MainWindowController::setFitVertically(bool fit) {
    if (fit != fitVertically_) {
        fitVertically_ = fit;
        schedulePagingView->layoutPages();
    }
    // Set even when the value did not change, so that the checkbox also agrees with a restored
    // value equal to the present one.
    fitVerticallyCheckbox->setState(fit);
}

void MainWindowController::removeCurrentPaneObservers() {
    if (currentPane) platform::NotificationCenter::defaultCenter().removeObserver(currentPane.get());
}

// The end of both: the date shown, the calendar, the pages, the frame, the key views and the header.
void MainWindowController::applyCommonTail() {
    const auto rinkData = currentRinkData();
    const DayCode today = currentDay().load();
    if (rinkData) {
        // The date shown is today held to the rink's weeks. With days 100 to 190, a today of 95
        // gives 100, 150 stays and 200 gives 190.
        const DayCode last = weekEnd(rinkData->lastWeek());
        calendarView->setDateRange(rinkData->firstWeek(), last);
        displayDate = today < rinkData->firstWeek() ? rinkData->firstWeek() : today > last ? last : today;
    } else {
        displayDate = 0;
    }
    // std::clamp needs its low end not to exceed its high end, which the inner max ensures even if
    // the calendar's maximum lies below its minimum. Only the calendar gets the clamped day;
    // displayDate keeps its own value, such as 0 without a rink.
    const DayCode shown = std::clamp(displayDate, calendarView->minimumDate(),
                                     std::max(calendarView->minimumDate(), calendarView->maximumDate()));
    if (shown != calendarView->currentDate()) {
        calendarView->setCurrentDate(shown);
        calendarView->updateSelection(false);
    }
    schedulePagingView->layoutPages();
    chooseFontSize();
    updateDescription();
    updatePaneHeader();
    clampWindowFrame(window()->frame(), false);
    updateKeyViewLoop();
    // Comes after clampWindowFrame because the layout reads the header's width, which a new window
    // frame can change.
    layoutHeader();
}
