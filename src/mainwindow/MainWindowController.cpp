/*
 * Sets the main window up once its layout is loaded and handles a few of its window events.
 * windowDidLoad drives the setup: it registers the observers, wires the panes, hands the
 * controller to the views, then resets the pagers and places the views. Later changes arrive as
 * notifications, which registerObservers ties to member functions by their position in a list. The
 * item info field and the mouse-moved events that feed it are tied to the schedule pane and to the
 * window being main.
 */
#include "mainwindow/MainWindowController.h"

#include "platform/core/Timer.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/NoticeBannerView.h"
#include "mainwindow/NoticesView.h"
#include "media/AlbumView.h"
#include "media/DocCollectionView.h"
#include "media/DocStatusView.h"
#include "media/GalleryView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/Timer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PdfView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/SplitView.h"
#include "platform/ui/Window.h"
#include "schedule/ScheduleHeaderView.h"
#include "schedule/SchedulePageProtocol.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/BoxView.h"
#include "shell/ImageDisplayView.h"
#include "shell/NotificationHelpers.h"
#include "shell/PagingView.h"
#include "shell/SharedStyles.h"
#include "shell/SwipeGestureController.h"
#include "shell/WindowPane.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

namespace {

constexpr double sidebarMargin = 8;

} // namespace

// The date shown starts at the current day. The strings are the names under which the actions are
// looked up, so they must match those the menu items use.
MainWindowController::MainWindowController()
    : platform::WindowController(mainWindowLayoutName), displayDate(currentDay().load()) {
    addAction("printWindow", [this] { printWindow(); });
    addAction("increaseTextSize", [this] { increaseTextSize(); });
    addAction("decreaseTextSize", [this] { decreaseTextSize(); });
    addAction("todayWindow", [this] { todayWindow(); });
}

MainWindowController::~MainWindowController() {
    // windowWillClose removes the observers too; this covers a controller that goes without its
    // window having closed. The registered callbacks hold a bare pointer to the controller, so
    // none may outlive it.
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

// The order is a contract with registerObservers: entry n belongs to handler n, and the last
// entry, checkObservers, has no handler in the table. A new observation goes before the last
// entry, with its handler at the same position there. An entry with an object hears that sender
// alone; the others hear every sender, so their handlers must work out whether the news concerns
// this window.
std::vector<MainWindowController::Observation> MainWindowController::observations() {
    platform::Window* host = window();
    return {
        {platform::Window::didBecomeMainNotification, host},
        {platform::Window::didResignMainNotification, host},
        {NotificationName::loadData, this},
        {NotificationName::rinkListChanged, nullptr},
        {NotificationName::rinkInfoChanged, nullptr},
        {NotificationName::rinkLogoChanged, nullptr},
        {NotificationName::venuesChanged, nullptr},
        {NotificationName::noticesChanged, nullptr},
        {NotificationName::coverPhotoChanged, nullptr},
        {NotificationName::photoCollectionChanged, nullptr},
        {NotificationName::photoChanged, nullptr},
        {NotificationName::photoImageChanged, nullptr},
        {NotificationName::docCollectionChanged, nullptr},
        {NotificationName::docChanged, nullptr},
        {NotificationName::currentTimeOfDayChanged, nullptr},
        {NotificationName::currentDateChanged, nullptr},
        {NotificationName::dateRangeChanged, nullptr},
        {NotificationName::selectionChanged, nullptr},
        {NotificationName::schedulesChanged, nullptr},
        {NotificationName::weeklyScheduleChanged, nullptr},
        {NotificationName::calendarViewSelectionChanged, nullptr},
        {platform::PdfView::pageChangedNotification, nullptr},
        {NotificationName::refreshStatusChanged, nullptr},
        {platform::View::frameDidChangeNotification, scheduleSidebarView},
        {NotificationName::checkObservers, nullptr},
    };
}

void MainWindowController::registerObservers() {
    using Handler = void (MainWindowController::*)(const platform::Notification&);
    // The element type picks the overload that takes a notification, which matters for names such
    // as timeChanged that also exist without a parameter.
    static constexpr Handler handlers[] = {
        &MainWindowController::windowDidBecomeMain,
        &MainWindowController::windowDidResignMain,
        &MainWindowController::loadData,
        &MainWindowController::rinkListChanged,
        &MainWindowController::rinkInfoChanged,
        &MainWindowController::logoChanged,
        &MainWindowController::venuesChanged,
        &MainWindowController::noticesChanged,
        &MainWindowController::coverPhotoChanged,
        &MainWindowController::photoCollectionChanged,
        &MainWindowController::photoChanged,
        &MainWindowController::photoImageChanged,
        &MainWindowController::docCollectionChanged,
        &MainWindowController::docChanged,
        &MainWindowController::timeChanged,
        &MainWindowController::dateChanged,
        &MainWindowController::dateRangeChanged,
        &MainWindowController::selectionChanged,
        &MainWindowController::schedulesChanged,
        &MainWindowController::weeklyScheduleChanged,
        &MainWindowController::changeCalendarDate,
        &MainWindowController::pageChanged,
        &MainWindowController::refreshStatusChanged,
        &MainWindowController::adjustSideBarSize,
    };
    auto& center = platform::NotificationCenter::defaultCenter();
    const std::vector<Observation> observed = observations();
    // The loop is bounded by the 24 handlers, not by the 25 observations, which leaves the last
    // one for the separate registration below.
    for (std::size_t index = 0; index < std::size(handlers); ++index)
        center.addObserver(
            this, observed[index].name, observed[index].object,
            [this, handler = handlers[index]](const platform::Notification& n) { (this->*handler)(n); });
    // Registered apart because checkObservers takes the class name instead of the notification.
    center.addObserver(this, observed.back().name, nullptr,
                       [this](const platform::Notification&) { checkObservers(className()); });
}

// The order of the steps matters: the observers are in place before any step that may post a
// change, and the views get their controller and the pagers their delegate before pages are asked
// for.
void MainWindowController::windowDidLoad() {
    registerObservers();
    wireInfoPane();
    wirePhotosPane();
    wireDocumentsPane();
    wireRefreshButtons();
    // The width of the sidebar plus the gap beside it, taken from the layout's frame: a 200-point
    // scroller gives 208.
    rinksSidebarDelta = rinkListScroller->frame().width + sidebarMargin;
    weeklyCalendarSidebarDelta = calendarScrollView->frame().width + sidebarMargin;
    handToViews();

    // The option's numeric value serves as the segment index, so the enumeration and the control's
    // segments must keep the same order.
    scheduleViewOptionControl->setSelectedSegment(int(scheduleViewOption_));
    scheduleViewOptionControl->sizeToFit();
    // Read after sizeToFit, because the position depends on the fitted width. With a 200-point
    // sidebar and a 120-point control, x becomes (200 - 120) * 0.5 + 8 = 48.
    const platform::Rect option = scheduleViewOptionControl->frame();
    scheduleViewOptionControl->setFrameOrigin(
        {(scheduleSidebarView->frame().width - option.width) * 0.5 + sidebarMargin, option.y});
    fitVerticallyCheckbox->setState(fitVertically_);
    paneControl->setAction([this](platform::SegmentedControl&) { selectPane(); });
    wireScheduleControls();
    // Lays the schedule sidebar out below the (still absent) venue buttons.
    rebuildVenueButtons();

    // The pager gets its pages from its delegate, set in handToViews. The current page is asked
    // for only afterwards, and may still be absent.
    schedulePagingView->resetPages();
    if (SchedulePageProtocol* page = currentSchedulePage()) page->scrollToTime(page->currentTime());
    photoPagingView->resetPages();
    wireSwipes();
    constrainScheduleSplit();

    infoBoxView->setBgColor(contentBackgroundColor());
    infoBoxView->setFrameColor(contentBorderColor());
    placePaneViews();
    // Held down, the buttons repeat: first after half a second, then every 0.3 seconds.
    for (platform::Button* button : {gotoPrevButton, gotoNextButton})
        button->setPeriodicDelay(0.5, 0.3);
    // A new calendar chooses single days, while a new window shows weekly pages. setPeriodOption
    // only stores the option, so updateSelection has to follow to move the selection to the whole
    // week.
    if (calendarView->periodOption() != PeriodViewOption::week) {
        calendarView->setPeriodOption(PeriodViewOption::week);
        calendarView->updateSelection(true);
    }
    itemInfoField->setBackgroundColor(contentBackground2Color());
    showRinksButton->setImagePosition(platform::Button::ImagePosition::imageLeft);
    showCalendarButton->setImagePosition(platform::Button::ImagePosition::imageRight);
    showRinksButton->sizeToFit();
    showCalendarButton->sizeToFit();
}

void MainWindowController::handToViews() {
    noticeBannerView->setWindowController(this);
    noticesView->setWindowController(this);
    dismissBannerButton->setAction([this](platform::Button&) { hideNoticeBanner(); });
    scheduleHeaderView->setWindowController(this);
    galleryView->setWindowController(this);
    albumView->setWindowController(this);
    docCollectionView->setWindowController(this);
    schedulePagingView->setDelegate(this);
    photoPagingView->setDelegate(this);
    // Asked each time a logo is wanted, so a change of rink or appearance needs no rewiring. The
    // rink is held weakly: without one there is no logo. The function captures the controller,
    // which is why windowWillClose takes it away from both views.
    const auto logo = [this]() -> std::shared_ptr<const platform::Image> {
        const auto rink = currentRinkInfo.lock();
        if (!rink) return nullptr;
        return isDarkAppearance() ? rink->darkLogoImage() : rink->logoImage();
    };
    rinkInfoLogoView->setImageProvider(logo);
    scheduleLogoView->setImageProvider(logo);
}

// The content view is flipped: a view that keeps its top edge reaches down to 8 points above the
// pane's bottom.
void MainWindowController::placePaneViews() {
    // One margin on either side: a 600-point pane leaves 584 points.
    const double photosWidth = photosPane->frame().width - 2 * sidebarMargin;
    for (platform::View* view :
         {static_cast<platform::View*>(galleryScrollView), static_cast<platform::View*>(albumScrollView)}) {
        const platform::Rect frame = view->frame();
        view->setFrame({sidebarMargin, frame.y, photosWidth, frame.height});
    }
    // Only the gallery stays visible, matching the initial photoViewOption; the documents pane
    // below likewise starts with its collection.
    albumScrollView->setHidden(true);
    const platform::Rect photo = photoScrollView->frame();
    // Unlike the other views, which keep their height, this one is stretched to the bottom margin:
    // in a 500-point pane with y at 40 the height is 452, ending at 492.
    photoScrollView->setFrame(
        {sidebarMargin, photo.y, photosWidth, photosPane->frame().height - sidebarMargin - photo.y});
    photoScrollView->setHidden(true);

    const double documentsWidth = documentsPane->frame().width - 2 * sidebarMargin;
    const platform::Rect collection = docCollectionScrollView->frame();
    docCollectionScrollView->setFrame({sidebarMargin, collection.y, documentsWidth, collection.height});
    const platform::Rect document = documentView->frame();
    documentView->setFrame({sidebarMargin, document.y, documentsWidth, document.height});
    documentView->setHidden(true);
    // The status view takes the document's exact place, since it stands in for the PDF while that
    // is not at hand.
    docStatusView->setFrame(documentView->frame());
    docStatusView->setHidden(true);
}

// Each swipe controller follows its pager's scroll view in the responder chain and so sees the
// scroll events the scroll view leaves.
void MainWindowController::wireSwipes() {
    const std::pair<PagingView*, SwipeGestureController*> swipes[] = {
        {schedulePagingView, scheduleSwipeController.get()}, {photoPagingView, photoSwipeController.get()}};
    for (const auto& [pager, swipe] : swipes) {
        platform::ScrollView* scroller = pager->enclosingScrollView();
        // The swipe controller must take over the old next responder before the scroll view is
        // pointed at it; the other way round it would become its own next responder and the chain
        // would loop. A second call would cause the same loop, so this runs once per window.
        swipe->setNextResponder(scroller->nextResponder());
        scroller->setNextResponder(swipe);
    }
}

// The schedule sidebar is between 170 and 300 points wide, never collapses and keeps its width
// when the split view is resized.
void MainWindowController::constrainScheduleSplit() {
    scheduleSplitView->setLimits(platform::SplitView::Pane::left, {170, 300});
    scheduleSplitView->setHoldingPane(platform::SplitView::Pane::left);
}

void MainWindowController::windowDidBecomeMain(const platform::Notification&) {
    const bool schedule = currentPaneKind_ == MainWindowPane::schedule;
    // Mouse moves serve only the schedule's item info, so in the other panes the window does not
    // ask for them.
    window()->setAcceptsMouseMovedEvents(schedule);
    if (!schedule) return;
    // The page updates the info right below, so no delayed update counts as waiting any more.
    awaitingItemInfo = false;
    if (SchedulePageProtocol* page = currentSchedulePage()) page->updateItemInfo();
}

void MainWindowController::scheduleHeaderNeedsDisplay() {
    scheduleHeaderView->setNeedsDisplay();
}

// Tells whether the field is visible, not whether it has text: after the window stops being main
// the field is empty but still counts as shown.
bool MainWindowController::isItemInfoShown() const {
    return !itemInfoField->isHidden();
}

void MainWindowController::setItemInfo(const std::string& text) {
    itemInfoField->setStringValue(text);
}

void MainWindowController::windowDidResignMain(const platform::Notification&) {
    window()->setAcceptsMouseMovedEvents(false);
    // The text described what was under the mouse, and without mouse moves it would go stale.
    // windowDidBecomeMain fills it again.
    if (currentPaneKind_ == MainWindowPane::schedule) itemInfoField->setStringValue("");
}

// Runs on frame changes of the schedule sidebar alone, as registered in observations, and ignores
// them while another pane is up.
void MainWindowController::adjustSideBarSize(const platform::Notification&) {
    if (currentPaneKind_ == MainWindowPane::schedule) layoutScheduleSidebar();
}

// Lays out just the header; a changed sidebar frame is reported separately to adjustSideBarSize.
void MainWindowController::windowDidResize(platform::Window&) {
    layoutHeader();
}
