#pragma once

#include "media/MediaWindowProtocol.h"
#include "platform/core/InstanceCounted.h"
#include "platform/core/Notification.h"
#include "platform/core/TimeZone.h"
#include "platform/ui/ActionTarget.h"
#include "platform/ui/Rect.h"
#include "platform/ui/WindowController.h"
#include "schedule/ChimeWindowProtocol.h"
#include "schedule/ScheduleWindowProtocol.h"
#include "schedule/VenueOrder.h"
#include "shell/MainWindowProtocol.h"
#include "shell/PagingViewDelegateProtocol.h"
#include "shell/RefreshDelegateProtocol.h"
#include "shell/WindowSettingsProtocol.h"
#include "sync/dates/DayCode.h"
#include "sync/records/ValueTypes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class ImageView;
class Label;
class PdfDocument;
class PdfView;
class PopUpButton;
class ScrollView;
class SegmentedControl;
class Slider;
class SplitView;
class Timer;
class View;
} // namespace platform
class AlbumView;
class BoxView;
class CalendarView;
class DailyScheduleView;
class ClockFaceDatePicker;
class DocCollectionView;
class DocStatusView;
class GalleryView;
class ImageDisplayView;
class NoticeBannerView;
class NoticesView;
class Notice;
class PagingView;
class RefreshStatusViewController;
class PhotoView;
class RinkInfo;
class RinkListView;
class ScheduleHeaderView;
class ScheduleItem;
class SchedulePageProtocol;
class SwipeGestureController;
class WindowPane;

inline constexpr const char* mainWindowLayoutName = "MainWindow";

enum class PhotoViewOption : std::int8_t { gallery, album, single };
enum class DocViewOption : std::int8_t { collection, single };

// The main window's controller: a rink list sidebar, a notice banner and a container that shows
// one of five panes below a header row. It owns no rink data: it reaches the window's views through
// its outlets, remembers which rink, pane and options the window shows, and hands them to the views
// that draw them. Its settings are kept by the application per class and in its saved state.
class MainWindowController final : public platform::WindowController,
                                   public WindowSettingsProtocol,
                                   public MainWindowProtocol,
                                   public ScheduleWindowProtocol,
                                   public MediaWindowProtocol,
                                   public ChimeWindowProtocol,
                                   public PagingViewDelegateProtocol,
                                   public RefreshDelegateProtocol,
                                   public platform::ActionTarget,
                                   platform::InstanceCounted<MainWindowController> {
public:
    MainWindowController();
    ~MainWindowController() override;

    platform::Window* window() override { return WindowController::window(); }

    // Wires the window: observers, the views' controller, pagers, swipes, colours and frames.
    void windowDidLoad() override;
    // Refused while a refresh-status popover is open.
    bool windowShouldClose(platform::Window& window) override;
    // Gives the venue choices to the rink, closes every view and pager, gives back the view counts
    // and hands the window's settings and frame to the registry.
    void windowWillClose(platform::Window& window) override;
    void windowDidResize(platform::Window& window) override;

    Settings windowSettings() const override;
    // Saved values are never trusted: a missing key or one of another type leaves the field as it
    // was; sizes are held to their controls' ranges. Of the older keys only "fontSizeFit" and
    // "fontSizeScroll" are read. A rink no longer listed leaves the window without one and shows
    // the rink sidebar.
    void restoreSettings(const Settings& settings) override;
    void defaultSettings() override;

    // The window's rink; none clears it. The venue choices go with the rink.
    void setCurrentRink(const std::shared_ptr<RinkInfo>& rink);
    // The clock in the rink's zone, and one tick.
    void updateTimeZone();
    // The clock tick: the clock texts, the pages' now, the chime and the day's turn.
    void timeChanged();
    // The first of today's chime sessions that has not ended at the minute, when it has begun.
    std::shared_ptr<const ScheduleItem> itemAtTime(std::int64_t minute) const;

    // MainWindowProtocol
    std::shared_ptr<RinkData> currentRinkData() const override { return currentRinkData_.lock(); }
    MainWindowPane currentPaneKind() const override { return currentPaneKind_; }
    ScheduleViewOption scheduleViewOption() const override { return scheduleViewOption_; }
    const std::vector<std::shared_ptr<Venue>>& venues() const override { return venues_; }
    std::int64_t weeklyChosenVenueID() const override { return weeklyChosenVenueID_; }
    const std::vector<std::int64_t>& dailyChosenVenueIDs() const override { return dailyChosenVenueIDs_; }

    // ScheduleWindowProtocol
    bool fitVertically() const override { return fitVertically_; }
    double fontSize() const override { return fontSize_; }
    DayCode selectedDate() const override { return selectedDate_; }
    void setSelectedDate(DayCode date) override { selectedDate_ = date; }
    PagingView* schedulePager() const override { return schedulePagingView; }
    void scheduleHeaderNeedsDisplay() override;
    bool isItemInfoShown() const override;
    void setItemInfo(const std::string& text) override;
    void syncScheduleDayRange() override;
    // Where the current schedule page's columns start and how wide they are; none without a page.
    HeaderColumns headerColumnWidths() const override;
    void showDailySchedule(std::int64_t venueID, DayCode date, int minute) override;

    // MediaWindowProtocol
    void openAlbum(const std::shared_ptr<PhotoAlbum>& album) override;
    void openPhoto(const std::shared_ptr<Photo>& photo) override;
    void openDocument(const std::shared_ptr<Doc>& document) override;
    void back() override;

    // ChimeWindowProtocol: on while the window has a chime venue.
    bool chimeIsOn() const override { return chimeVenueID != 0; }

    // PagingViewDelegateProtocol, for the schedule and the photo pager.
    std::shared_ptr<PagedView> newPagedViewForPagingView(PagingView& pager) override;
    void loadView(PagedView& page, PagingView& pager, int offset) override;
    void reloadView(PagedView& page, PagingView& pager, int offset) override;
    void pagingViewDidGotoPrevPage(PagingView& pager) override;
    void pagingViewDidGotoNextPage(PagingView& pager) override;
    bool pagesBeforeCurrentForPagingView(PagingView& pager) override;
    bool pagesAfterCurrentForPagingView(PagingView& pager) override;

    // RefreshDelegateProtocol: nothing while a popover is open; it closes by a click outside it.
    void showRefreshPopover(std::shared_ptr<RefreshableProtocol> dataSource,
                            std::shared_ptr<platform::Button> button) override;
    // The refresh buttons' actions: the window's rink (nothing without one) and the master data.
    void showRefreshRinkStatus();
    void showRefreshMainStatus();

    // Switches the schedule between weekly and daily pages, with their venue buttons, calendar
    // period, date and text size.
    void setScheduleViewOption(ScheduleViewOption option);
    // The action of the weekly/daily control.
    void chooseViewOption();
    // The text size of the current mode: its own remembered size, else one of a related mode's,
    // else 9 points.
    void chooseFontSize();
    // Remembers the size for the current mode and relays the pages out with it.
    void setFontSize(double size);
    // Half a point larger up to 24, or smaller down to 6.
    void increaseTextSize();
    void decreaseTextSize();
    // The action of the fit-height check box.
    void toggleFitHeight(platform::Button& sender);
    // The rink's venues in venue order, the choices held to them, and one button each below the
    // weekly/daily control: radio buttons for the weekly venue, check boxes for the daily ones.
    void rebuildVenueButtons();
    // The action of every venue button; a button whose tag indexes no venue does nothing.
    void toggleVenue(platform::Button& sender);
    void chooseWeeklyVenue(std::int64_t venueID);
    void addDailyVenue(std::int64_t venueID);
    void removeDailyVenue(std::int64_t venueID);
    // The chime pop-up: its first item (no chime) and one item per venue, tagged with its ID. A
    // chime venue that the rink no longer has is reset to no chime.
    void rebuildChimeMenu();
    // The action of the chime pop-up.
    void chooseChimeOption();
    // The window's mouse-moved events, for the item info of the current schedule page.
    void mouseMoved(const platform::Event& event) override;

    // The header's previous and next buttons, by the pane shown: schedule and photo pages turn,
    // the document goes a page back or on.
    void prev();
    void next();
    // The schedule goes to the rink's day (held to its weeks) and scrolls to its time.
    void gotoNow();
    // Names the week or the day shown under the schedule controls.
    void updateDescription();
    // The banner takes the 120 points at the top of the pane container and starts at the first
    // notice.
    void showNoticeBanner();
    // Hiding dismisses the notice on show.
    void hideNoticeBanner();
    // Shows the banner while the window's rink has notices not dismissed, else hides it.
    void updateNoticeBanner();
    // Opens the notice in the notices pane.
    void showNotice(const std::shared_ptr<const Notice>& notice);
    // The action of the pane control: the pane of its selected segment.
    void selectPane();
    // Places the pane, its header buttons and first responder, and tells its content it is shown.
    void switchToPane(MainWindowPane pane);
    // Tells the pane's content views whether they are on screen.
    void setPaneContentVisible(bool visible, MainWindowPane pane);
    // Sets every header control of the pane that is up from the window's state.
    void updatePaneHeader();
    // The document's PDF in the PDF view, or its download state while the PDF is not at hand.
    void showDocument(const std::shared_ptr<Doc>& document);
    // From a document back to the document collection.
    void showDocCollection();
    // The previous and next page of the document on show.
    void goToPreviousDocumentPage();
    void goToNextDocumentPage();
    // The action of the documents pane's size slider.
    void adjustPreviewHeight();
    // Brings the pane that is up to the window's rink, then its header.
    void updateInfoPane();
    // The photos pane back to its gallery, giving up the photos of the photo pages.
    void showPhotoGallery();
    // The photos pane's size slider's action: the cell height of the grid on screen.
    void adjustPhotoSize(const platform::Slider& slider);
    // Open the rink's website and its position on a map in the browser, when the rink list gives
    // a usable address for them.
    void visitWebsite();
    void locateOnMap();

    // The window's frame fitted to its limits and its screen; answers the frame set.
    platform::Rect clampWindowFrame(const platform::Rect& frame, bool animate);
    // Zooming changes only the height: to the screen's available height.
    void zoom();
    void toggleShowRinks();
    // Only while the schedule pane is up.
    void toggleShowCalendar();
    void showRinkSidebar();
    void hideRinkSidebar();
    void showCalendarSidebar();
    void hideCalendarSidebar();
    void layoutHeader();
    void updateKeyViewLoop();
    void layoutScheduleSidebar();

    // The handlers of the window's observations.
    using WindowController::windowDidBecomeMain;
    using WindowController::windowDidResignMain;
    void windowDidBecomeMain(const platform::Notification& notification);
    void windowDidResignMain(const platform::Notification& notification);
    void loadData(const platform::Notification& notification);
    void rinkListChanged(const platform::Notification& notification);
    void rinkInfoChanged(const platform::Notification& notification);
    void logoChanged(const platform::Notification& notification);
    void venuesChanged(const platform::Notification& notification);
    // Only the window's own rink counts: another rink's notices leave the banner as it is.
    void noticesChanged(const platform::Notification& notification);
    void coverPhotoChanged(const platform::Notification& notification);
    void photoCollectionChanged(const platform::Notification& notification);
    void photoChanged(const platform::Notification& notification);
    void photoImageChanged(const platform::Notification& notification);
    void docCollectionChanged(const platform::Notification& notification);
    void docChanged(const platform::Notification& notification);
    void timeChanged(const platform::Notification& notification);
    void dateChanged(const platform::Notification& notification);
    void dateRangeChanged(const platform::Notification& notification);
    void selectionChanged(const platform::Notification& notification);
    void schedulesChanged(const platform::Notification& notification);
    void weeklyScheduleChanged(const platform::Notification& notification);
    void changeCalendarDate(const platform::Notification& notification);
    void pageChanged(const platform::Notification& notification);
    void refreshStatusChanged(const platform::Notification& notification);
    void adjustSideBarSize(const platform::Notification& notification);

    // The 25 observations of the window, in the order they are registered: name and object.
    struct Observation {
        std::string name;
        const void* object;
    };
    std::vector<Observation> observations();

    // Outlets: views of the layout, not owned, except the five panes, which live while the window
    // does whether or not they are shown, and the two swipe controllers, which are no views.
    NoticeBannerView* noticeBannerView = nullptr;
    platform::Button* dismissBannerButton = nullptr;
    platform::Button* prevNoticeButton = nullptr;
    platform::Button* nextNoticeButton = nullptr;
    platform::View* containerView = nullptr;
    platform::ScrollView* rinkListScroller = nullptr;
    RinkListView* rinkListView = nullptr;
    platform::Button* refreshMainButton = nullptr;
    platform::Button* showRinksButton = nullptr;
    platform::Button* showCalendarButton = nullptr;
    platform::Button* gotoNowButton = nullptr;
    platform::Button* gotoPrevButton = nullptr;
    platform::Button* gotoNextButton = nullptr;
    platform::Button* refreshRinkButton = nullptr;
    platform::SegmentedControl* paneControl = nullptr;
    std::shared_ptr<WindowPane> currentPane;
    std::shared_ptr<WindowPane> infoPane;
    std::shared_ptr<WindowPane> photosPane;
    std::shared_ptr<WindowPane> schedulePane;
    std::shared_ptr<WindowPane> noticesPane;
    std::shared_ptr<WindowPane> documentsPane;
    BoxView* infoBoxView = nullptr;
    platform::Label* rinkInfoField = nullptr;
    platform::Label* noRinkSelectedLabel = nullptr;
    ImageDisplayView* rinkInfoLogoView = nullptr;
    platform::ImageView* rinkInfoPhotoView = nullptr;
    platform::Button* visitWebsiteButton = nullptr;
    platform::Button* locateOnMapButton = nullptr;
    ImageDisplayView* scheduleLogoView = nullptr;
    platform::SegmentedControl* scheduleViewOptionControl = nullptr;
    platform::Label* chimeLabel = nullptr;
    platform::PopUpButton* chimePopUpButton = nullptr;
    platform::View* clockContainer = nullptr;
    ClockFaceDatePicker* clockFace = nullptr;
    platform::Label* timeField = nullptr;
    platform::Label* timeZoneField = nullptr;
    platform::Label* dayOfWeekField = nullptr;
    platform::Label* dateField = nullptr;
    platform::SplitView* scheduleSplitView = nullptr;
    platform::View* scheduleSidebarView = nullptr;
    platform::View* scheduleAdjustmentsView = nullptr;
    PagingView* schedulePagingView = nullptr;
    ScheduleHeaderView* scheduleHeaderView = nullptr;
    platform::Button* fitVerticallyCheckbox = nullptr;
    platform::Label* itemInfoField = nullptr;
    std::shared_ptr<SwipeGestureController> scheduleSwipeController;
    platform::ScrollView* calendarScrollView = nullptr;
    CalendarView* calendarView = nullptr;
    platform::Label* descriptionLabel = nullptr;
    NoticesView* noticesView = nullptr;
    platform::ScrollView* galleryScrollView = nullptr;
    platform::ScrollView* albumScrollView = nullptr;
    platform::ScrollView* photoScrollView = nullptr;
    GalleryView* galleryView = nullptr;
    AlbumView* albumView = nullptr;
    PagingView* photoPagingView = nullptr;
    std::shared_ptr<SwipeGestureController> photoSwipeController;
    platform::Slider* sizeSlider = nullptr;
    platform::Label* titleLabel = nullptr;
    platform::Label* photoNumberField = nullptr;
    platform::Button* backButton = nullptr;
    platform::ScrollView* docCollectionScrollView = nullptr;
    DocCollectionView* docCollectionView = nullptr;
    platform::PdfView* documentView = nullptr;
    DocStatusView* docStatusView = nullptr;
    platform::Label* docTitleLabel = nullptr;
    platform::Label* pageNumberLabel = nullptr;
    platform::Slider* documentSlider = nullptr;

    // State, at the values of a new window.
    PhotoViewOption photoViewOption = PhotoViewOption::gallery;
    DocViewOption docViewOption = DocViewOption::collection;
    std::shared_ptr<PhotoAlbum> currentAlbum;
    // Holds one view count of the document while set.
    std::shared_ptr<Doc> currentDoc;
    std::shared_ptr<const platform::PdfDocument> currentDocument;
    std::int64_t photoIndex = 0;
    bool bannerVisible = false;
    bool showRinks = true;
    bool rinksVisible = true;
    bool showCalendar = true;
    bool weeklyCalendarVisible = true;
    bool openingDocument = false;
    bool awaitingItemInfo = false;
    std::unique_ptr<platform::Timer> itemInfoTimer;
    // The refresh-status popover's controller while it is open; the window then refuses to close.
    std::shared_ptr<RefreshStatusViewController> openPopover;
    std::weak_ptr<RinkInfo> currentRinkInfo;
    // Holds one view count of the photo while set.
    std::shared_ptr<Photo> coverPhoto;
    std::vector<std::shared_ptr<const ScheduleItem>> todayScheduleItems;
    std::shared_ptr<const ScheduleItem> currentItem;
    DayCode displayDate;
    DayCode currentDate = 0;
    std::int64_t currentTime = 0;
    std::int64_t startOfDay = 0;
    std::int64_t endOfDay = 0;
    // The rink's zone; the machine's without a rink or a zone the platform knows.
    platform::TimeZone timeZone = platform::TimeZone::defaultZone();
    std::vector<platform::Button*> venueButtons;
    std::int64_t chimeVenueID = 0;
    std::optional<double> weeklyFontSizeFit;
    std::optional<double> weeklyFontSizeScroll;
    std::optional<double> dailyFontSizeSingleFit;
    std::optional<double> dailyFontSizeSingleScroll;
    std::optional<double> dailyFontSizeMultiFit;
    std::optional<double> dailyFontSizeMultiScroll;
    double rinksSidebarDelta = 0;
    double weeklyCalendarSidebarDelta = 0;
    double showRinksDeltaWidth = 0;
    double showRinksDeltaX = 0;
    double showWeeklyCalendarDeltaWidth = 0;
    double showWeeklyCalendarDeltaX = 0;
    // How far below the top of the schedule sidebar the venue buttons end, 4 points below the
    // last one; the chime controls and the clock are laid out below it.
    double venueSelectionBottom = 0;

    // Prints the schedule pane's week or day, or the document shown in the documents pane.
    void printWindow();
    // Opens or brings forward a today window on the window's rink; in kiosk mode this window
    // closes, so that the today window is left alone.
    void todayWindow();
    // The arrows click the header's previous and next buttons, Escape its back button, where the
    // pane has them up and enabled; any other key sounds "Tink". No key goes further.
    void keyDown(const platform::Event& event) override;
    // The "printWindow" menu item is enabled while the window has a rink and shows its schedule or
    // a document.
    bool validateMenuItem(platform::MenuItem& item) override;
    // The daily venues in the rink's venues, sorted for the daily pages' columns; none without a rink.
    VenueList dailyPageVenues() const;
    SchedulePageProtocol* currentSchedulePage() const;
    // The item info of the current schedule page for where the mouse is.
    void updateItemInfo();

private:
    void fillPage(PagedView& page, PagingView& pager, int offset, bool again);
    void fillPhotoPage(PhotoView& page, int offset);
    void fillDailyPage(DailyScheduleView& page, int offset, bool again);
    void printDailySchedule();
    void didTurn(PagingView& pager, bool forward);
    bool pageExists(PagingView& pager, bool forward) const;
    // At most one delayed update of the item info waits.
    void requestItemInfo();

    void registerObservers();
    void wireInfoPane();
    void wirePhotosPane();
    // From a photo to its album, or from the album to the gallery.
    void backInPhotosPane();
    void showPhotoViews(PhotoViewOption option);
    // The view becomes first responder while the photos pane is on screen.
    void focusPhotoView(platform::View* view);
    // Every photo page gives up its photo (and, while shown, its view count).
    void clearPhotoPages();
    void wireDocumentsPane();
    // The page buttons and label of the document on show.
    void showDocumentPage();
    void wireRefreshButtons();
    // A refresh button's image: the caution sign while its source is in error.
    static void showRefreshState(platform::Button& button, ErrorCode error);
    // The info pane's text, logo and cover photo.
    void showRinkInfo();
    void handToViews();
    void wireSwipes();
    void constrainScheduleSplit();
    void placePaneViews();
    void applyCommonTail();
    void closeViews();
    void giveBackViewCounts();
    void setFitVertically(bool fit);
    void removeCurrentPaneObservers();
    void requestReload();
    void turnPageToDay(DayCode day);
    void showCurrentDocument();
    void holdDisplayDateToRinkWeeks();
    // Shows the date in the calendar, held to its range; true when that changed the calendar.
    bool showDateInCalendar(DayCode date, bool animated);
    void clearWeeklySelections();
    void givePagesTheirVenues();
    void wireScheduleControls();
    void turnPage(bool forward);
    bool concernsRink(const platform::Notification& notification) const;
    bool concernsRinkID(const platform::Notification& notification) const;

    std::vector<std::shared_ptr<WindowPane>> closedPanes;
    std::weak_ptr<RinkData> currentRinkData_;
    MainWindowPane currentPaneKind_ = MainWindowPane::info;
    ScheduleViewOption scheduleViewOption_ = ScheduleViewOption::weekly;
    std::vector<std::shared_ptr<Venue>> venues_;
    std::int64_t weeklyChosenVenueID_ = 0;
    std::vector<std::int64_t> dailyChosenVenueIDs_;
    bool fitVertically_ = true;
    double fontSize_ = 9.0;
    DayCode selectedDate_ = 0;
};

// Registers the window layout "MainWindow".
void registerMainWindowLayout();
