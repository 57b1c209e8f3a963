/*
 * Builds the main window's whole view tree in code and hands its parts to a MainWindowController
 * as outlets. Registering the layout stores a builder that, when run for a controller, makes the
 * header, the container with the rink list, the five panes and the notice banner, then wakes the
 * views, attaches the swipe controllers, gives the window to the controller and checks the
 * outlets. The view tree owns most views and the controller keeps plain pointers to them; the
 * panes are shared pointers, because just the info pane starts inside the container. Positions are
 * in points, with y growing downwards.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/CalendarView.h"
#include "mainwindow/NoticeBannerView.h"
#include "mainwindow/NoticesView.h"
#include "mainwindow/RinkListView.h"
#include "mainwindow/SettingRange.h"
#include "media/AlbumView.h"
#include "media/DocCollectionView.h"
#include "media/DocStatusView.h"
#include "media/GalleryView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/PdfView.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SegmentedControl.h"
#include "platform/ui/Slider.h"
#include "platform/ui/SplitView.h"
#include "platform/ui/Window.h"
#include "schedule/ScheduleHeaderView.h"
#include "shell/BoxView.h"
#include "shell/ClockFaceDatePicker.h"
#include "shell/ImageDisplayView.h"
#include "shell/PagingView.h"
#include "shell/SwipeGestureController.h"
#include "shell/WindowPane.h"

#include <memory>
#include <string>

using platform::Button;
using platform::Label;
using platform::Rect;
using platform::ScrollView;
using platform::View;

namespace {

// The window's content area and its rows, in points.
constexpr double contentWidth = 1180;
constexpr double contentHeight = 780;
constexpr double headerHeight = 44;
// The header takes the top 44 of 780 points, which leaves 736 for the container and its panes.
constexpr double paneHeight = contentHeight - headerHeight;
constexpr double rinkSidebarWidth = 220;
constexpr double calendarWidth = 200;
constexpr double scheduleSidebarWidth = 200;
// The rink list starts 8 points in and is 220 wide, so panes begin at x 228 and get 1180 - 220 - 8
// = 952 points, reaching the window's right edge.
constexpr double paneWidth = contentWidth - rinkSidebarWidth - 8;

namespace Resize = platform::Autoresizing;
// For views that take up all the room gained when their superview grows, in both directions.
constexpr unsigned fill = Resize::flexibleWidth | Resize::flexibleHeight;

// Makes a view, adds it to the superview and answers it, not owned.
template <typename T, typename... Args> T* add(View& superview, Args&&... args) {
    // The superview takes the shared pointer, so the plain pointer is good for as long as the view
    // stays in the tree. It has to be read before the move, which empties the shared pointer.
    auto view = std::make_shared<T>(std::forward<Args>(args)...);
    T* added = view.get();
    superview.addSubview(std::move(view));
    return added;
}

// A scroll view whose document is a new view of the given type and size.
template <typename T> std::pair<ScrollView*, T*> addScrolled(View& superview, const Rect& frame) {
    ScrollView* scroller = add<ScrollView>(superview, frame);
    // The document starts at the scroller's size with its origin at 0, 0, since its frame is
    // relative to the scroller and not to the superview. The scroller then owns it, and the caller
    // gets plain pointers to both.
    auto document = std::make_shared<T>(Rect{0, 0, frame.width, frame.height});
    T* shown = document.get();
    scroller->setDocumentView(std::move(document));
    return {scroller, shown};
}

Button* addButton(View& superview, const Rect& frame, const std::string& title,
                  Button::Type type = Button::Type::push) {
    return add<Button>(superview, frame, title, type);
}

// The controls on the left keep their places when the window widens, while the date and calendar
// buttons move with the right edge.
void buildHeader(MainWindowController& c, View& content) {
    View* header = add<View>(content, Rect{0, 0, contentWidth, headerHeight});
    header->setAutoresizingMask(Resize::flexibleWidth);
    c.showRinksButton = addButton(*header, {8, 10, 80, 24}, "Rinks");
    c.backButton = addButton(*header, {100, 10, 130, 24}, "Back");
    c.backButton->setHidden(true);
    // The order of the titles is tied to MainWindowPane: showNotice selects a segment by the
    // integer value of the pane, so moving a title here without the enum would highlight the wrong
    // one.
    c.paneControl = add<platform::SegmentedControl>(
        *header, Rect{400, 10, 380, 24},
        std::vector<std::string>{"Info", "Schedule", "Notices", "Photos", "Documents"});
    c.refreshRinkButton = addButton(*header, {790, 10, 28, 24}, "");
    c.gotoNowButton = addButton(*header, {900, 10, 60, 24}, "Today");
    c.gotoPrevButton = addButton(*header, {970, 10, 32, 24}, "<");
    c.gotoNextButton = addButton(*header, {1002, 10, 32, 24}, ">");
    c.showCalendarButton = addButton(*header, {1080, 10, 92, 24}, "Calendar");
    // A flexible left margin keeps the distance to the right edge fixed. The casts give the list
    // one element type, which the braces need to form an initializer list.
    for (View* right : {static_cast<View*>(c.showCalendarButton), static_cast<View*>(c.gotoNextButton),
                        static_cast<View*>(c.gotoPrevButton), static_cast<View*>(c.gotoNowButton)})
        right->setAutoresizingMask(Resize::flexibleLeftMargin);
}

// The banner lies directly under the header, over the top of the container. It takes no room while
// hidden; showNoticeBanner moves the container down by the banner's height and hideNoticeBanner
// moves it back.
void buildBanner(MainWindowController& c, View& content) {
    c.noticeBannerView =
        add<NoticeBannerView>(content, Rect{0, headerHeight, contentWidth, noticeBannerHeight});
    NoticeBannerView& banner = *c.noticeBannerView;
    // The count and the buttons keep to the banner's rightmost 80 points.
    c.dismissBannerButton = addButton(banner, {contentWidth - 38, 6, 32, 24}, "x");
    // The rows in this strip line up: the count spans x 1102 to 1178, and below it the previous
    // button spans 1102 to 1138 and the next button 1140 to 1176.
    banner.countField = add<platform::Label>(banner, Rect{contentWidth - 78, 40, 76, 20});
    banner.countField->setAlignment(platform::TextAlignment::center);
    banner.countField->setTextColor(platform::Color::white());
    // The banner and the controller point to the same two buttons: the banner has them as its own
    // controls, and the controller shows and hides them together with the banner.
    c.prevNoticeButton = banner.prevButton = addButton(banner, {contentWidth - 78, 64, 36, 24}, "<");
    c.nextNoticeButton = banner.nextButton = addButton(banner, {contentWidth - 40, 64, 36, 24}, ">");
    for (View* control : {static_cast<View*>(banner.countField), static_cast<View*>(banner.prevButton),
                          static_cast<View*>(banner.nextButton), static_cast<View*>(c.dismissBannerButton)})
        control->setAutoresizingMask(Resize::flexibleLeftMargin);
    banner.setAutoresizingMask(Resize::flexibleWidth);
    // Starts hidden, as the container is laid out at full height without it; updateNoticeBanner
    // decides later whether there is a notice to show.
    banner.setHidden(true);
}

// The list is 688 points high and ends at y 696, with the refresh button below it from 704 to 728.
// As the window grows, the list takes the extra height and the button stays at the bottom.
void buildRinkSidebar(MainWindowController& c, View& container) {
    std::tie(c.rinkListScroller, c.rinkListView) =
        addScrolled<RinkListView>(container, {8, 8, rinkSidebarWidth, paneHeight - 48});
    c.rinkListScroller->setAutoresizingMask(Resize::flexibleHeight);
    c.refreshMainButton = addButton(container, {8, paneHeight - 32, 28, 24}, "");
    c.refreshMainButton->setAutoresizingMask(Resize::flexibleTopMargin);
}

// Makes an empty pane to the right of the rink list, in the container's coordinates. It is not
// added to the container here, so the shared pointer kept by the controller is what keeps a pane
// alive while another one is on show.
std::shared_ptr<WindowPane> makePane() {
    auto pane = std::make_shared<WindowPane>(Rect{rinkSidebarWidth + 8, 0, paneWidth, paneHeight});
    pane->setAutoresizingMask(fill);
    return pane;
}

void buildInfoPane(MainWindowController& c) {
    c.infoPane = makePane();
    WindowPane& pane = *c.infoPane;
    c.infoBoxView = add<BoxView>(pane, Rect{16, 16, 520, 320});
    c.rinkInfoLogoView = add<ImageDisplayView>(*c.infoBoxView, Rect{16, 16, 160, 100});
    c.rinkInfoField = add<Label>(*c.infoBoxView, Rect{192, 16, 312, 220});
    c.visitWebsiteButton = addButton(*c.infoBoxView, {192, 250, 140, 28}, "Visit Website");
    c.locateOnMapButton = addButton(*c.infoBoxView, {344, 250, 140, 28}, "Locate on Map");
    // Belongs to the pane and not to the box, and lies across the box's area. showRinkInfo hides
    // it as soon as a rink is selected.
    c.noRinkSelectedLabel = add<Label>(pane, Rect{16, 150, 520, 24}, "No Rink Selected");
    // Starts 16 points after the box, which ends at x 536, and is 952 - 568 = 384 points wide,
    // leaving 16 at the right. The width follows the window, and coverImage reads the frame of the
    // moment to choose a version with enough pixels.
    c.rinkInfoPhotoView = add<platform::ImageView>(pane, Rect{552, 16, paneWidth - 568, 320});
    c.rinkInfoPhotoView->setAutoresizingMask(Resize::flexibleWidth);
}

// Stacks the sidebar from top to bottom: logo, weekly or daily choice, chime, clock, item info and
// the adjustments. The views are placed by fixed y values, so making one taller means moving those
// below it.
void buildScheduleSidebar(MainWindowController& c, View& sidebar) {
    const double inner = scheduleSidebarWidth - 16;
    c.scheduleLogoView = add<ImageDisplayView>(sidebar, Rect{8, 8, inner, 80});
    c.scheduleViewOptionControl = add<platform::SegmentedControl>(
        sidebar, Rect{8, 96, inner, 24}, std::vector<std::string>{"Weekly", "Daily"});
    c.chimeLabel = add<Label>(sidebar, Rect{8, 150, inner, 18}, "Chime:");
    c.chimePopUpButton = add<platform::PopUpButton>(sidebar, Rect{8, 170, inner, 26});
    // The no-chime choice; the venues follow it.
    c.chimePopUpButton->addItem("No Chime", 0);
    c.clockContainer = add<View>(sidebar, Rect{8, 212, inner, 250});
    // Centres the 150 point clock in the container: with an inner width of 184 it starts at (184 -
    // 150) / 2 = 17.
    c.clockFace = add<ClockFaceDatePicker>(*c.clockContainer, Rect{(inner - 150) / 2, 0, 150, 150},
                                           platform::DatePicker::Style::clock);
    c.timeField = add<Label>(*c.clockContainer, Rect{0, 158, inner, 22});
    c.timeZoneField = add<Label>(*c.clockContainer, Rect{0, 180, inner, 18});
    c.dayOfWeekField = add<Label>(*c.clockContainer, Rect{0, 200, inner, 20});
    c.dateField = add<Label>(*c.clockContainer, Rect{0, 222, inner, 20});
    c.itemInfoField = add<Label>(sidebar, Rect{8, 470, inner, 120});
    // Spans y 680 to 720, ending at the bottom of the sidebar, which is 736 - 16 = 720 points
    // high. The item info above it ends at 590.
    c.scheduleAdjustmentsView = add<View>(sidebar, Rect{8, paneHeight - 56, inner, 40});
    // It stays at the sidebar's bottom, and the clock and the item info take the room left above it.
    c.scheduleAdjustmentsView->setAutoresizingMask(Resize::flexibleTopMargin);
    c.fitVerticallyCheckbox =
        addButton(*c.scheduleAdjustmentsView, {0, 8, inner, 24}, "Fit Vertically", Button::Type::checkBox);
}

void buildSchedulePane(MainWindowController& c) {
    c.schedulePane = makePane();
    WindowPane& pane = *c.schedulePane;
    // What is left for the split view after a margin of 8 on each side, the calendar and a gap of
    // 8: 952 - 16 - 200 - 8 = 728 points. It ends at x 736 and the calendar starts at 744.
    const double splitWidth = paneWidth - 16 - calendarWidth - 8;
    c.scheduleSplitView = add<platform::SplitView>(pane, Rect{8, 8, splitWidth, paneHeight - 16});
    c.scheduleSplitView->setAutoresizingMask(fill);
    auto sidebar = std::make_shared<View>(Rect{0, 0, scheduleSidebarWidth, paneHeight - 16});
    auto pagesSide = std::make_shared<View>(Rect{0, 0, splitWidth - scheduleSidebarWidth, paneHeight - 16});
    // Both plain pointers are taken before setPanes, since the shared pointers are moved into the
    // split view and are empty afterwards.
    c.scheduleSidebarView = sidebar.get();
    View* pages = pagesSide.get();
    c.scheduleSplitView->setPanes(std::move(sidebar), std::move(pagesSide));
    c.scheduleSplitView->setDividerPosition(scheduleSidebarWidth);
    buildScheduleSidebar(c, *c.scheduleSidebarView);
    // Read from the view itself after the divider is placed, so that the rows below fit the width
    // the split view gave this side.
    const double pagesWidth = pages->frame().width;
    c.descriptionLabel = add<Label>(*pages, Rect{0, 0, pagesWidth, 24});
    c.scheduleHeaderView = add<ScheduleHeaderView>(*pages, Rect{0, 24, pagesWidth, 36});
    // Needed just to set the resizing below; the controller keeps the paging view and not its
    // scroller.
    ScrollView* pagesScroller = nullptr;
    std::tie(pagesScroller, c.schedulePagingView) =
        addScrolled<PagingView>(*pages, {0, 60, pagesWidth, paneHeight - 16 - 60});
    c.descriptionLabel->setAutoresizingMask(Resize::flexibleWidth);
    c.scheduleHeaderView->setAutoresizingMask(Resize::flexibleWidth);
    pagesScroller->setAutoresizingMask(fill);
    std::tie(c.calendarScrollView, c.calendarView) =
        addScrolled<CalendarView>(pane, {paneWidth - 8 - calendarWidth, 8, calendarWidth, paneHeight - 16});
    c.calendarScrollView->setAutoresizingMask(Resize::flexibleLeftMargin | Resize::flexibleHeight);
}

// A single view fills this pane up to a margin of 8 points, so the notices view gets 936 by 720
// points.
void buildNoticesPane(MainWindowController& c) {
    c.noticesPane = makePane();
    c.noticesView = add<NoticesView>(*c.noticesPane, Rect{8, 8, paneWidth - 16, paneHeight - 16});
}

void buildPhotosPane(MainWindowController& c) {
    c.photosPane = makePane();
    WindowPane& pane = *c.photosPane;
    c.titleLabel = add<Label>(pane, Rect{8, 8, 400, 24});
    c.photoNumberField = add<Label>(pane, Rect{420, 8, 200, 24});
    // The slider's ends come from the shared height range for gallery photos, so its value cannot
    // leave that range. It spans x 744 to 944 and stays at the right edge as the pane widens.
    c.sizeSlider = add<platform::Slider>(pane, Rect{paneWidth - 208, 8, 200, 24},
                                         galleryPhotoHeightRange.minimum, galleryPhotoHeightRange.maximum);
    c.sizeSlider->setAutoresizingMask(Resize::flexibleLeftMargin);
    // The gallery, the album and the single photo pages are laid over one another in this same
    // area, below the title row. The three scrollers therefore need the same resizing, and the
    // photo view option tells which of them is in use.
    const Rect grid{8, 40, paneWidth - 16, paneHeight - 48};
    std::tie(c.galleryScrollView, c.galleryView) = addScrolled<GalleryView>(pane, grid);
    std::tie(c.albumScrollView, c.albumView) = addScrolled<AlbumView>(pane, grid);
    std::tie(c.photoScrollView, c.photoPagingView) = addScrolled<PagingView>(pane, grid);
    for (View* scroller : {static_cast<View*>(c.galleryScrollView), static_cast<View*>(c.albumScrollView),
                           static_cast<View*>(c.photoScrollView)})
        scroller->setAutoresizingMask(fill);
}

void buildDocumentsPane(MainWindowController& c) {
    c.documentsPane = makePane();
    WindowPane& pane = *c.documentsPane;
    c.docTitleLabel = add<Label>(pane, Rect{8, 8, 400, 24});
    c.pageNumberLabel = add<Label>(pane, Rect{420, 8, 200, 24});
    c.documentSlider = add<platform::Slider>(pane, Rect{paneWidth - 208, 8, 200, 24},
                                             previewHeightRange.minimum, previewHeightRange.maximum);
    c.documentSlider->setAutoresizingMask(Resize::flexibleLeftMargin);
    // As in the photos pane, three views share the area below the title row: the collection of
    // documents, the opened document and the status view.
    const Rect shown{8, 40, paneWidth - 16, paneHeight - 48};
    std::tie(c.docCollectionScrollView, c.docCollectionView) = addScrolled<DocCollectionView>(pane, shown);
    c.documentView = add<platform::PdfView>(pane, shown);
    c.docStatusView = add<DocStatusView>(pane, shown);
    for (View* view : {static_cast<View*>(c.docCollectionScrollView), static_cast<View*>(c.documentView),
                       static_cast<View*>(c.docStatusView)})
        view->setAutoresizingMask(fill);
}

// Passes each outlet to the layout check together with its name, so a problem can be reported by
// that name. The table is kept by hand: a new outlet that a builder sets is not checked until it
// is listed here. It includes the current pane and the swipe controllers, so it has to run after
// these are set.
void requireOutlets(MainWindowController& c) {
    const std::pair<const char*, const void*> outlets[] = {
        {"noticeBannerView", c.noticeBannerView},
        {"dismissBannerButton", c.dismissBannerButton},
        {"prevNoticeButton", c.prevNoticeButton},
        {"nextNoticeButton", c.nextNoticeButton},
        {"containerView", c.containerView},
        {"rinkListScroller", c.rinkListScroller},
        {"rinkListView", c.rinkListView},
        {"refreshMainButton", c.refreshMainButton},
        {"showRinksButton", c.showRinksButton},
        {"showCalendarButton", c.showCalendarButton},
        {"gotoNowButton", c.gotoNowButton},
        {"gotoPrevButton", c.gotoPrevButton},
        {"gotoNextButton", c.gotoNextButton},
        {"refreshRinkButton", c.refreshRinkButton},
        {"paneControl", c.paneControl},
        {"currentPane", c.currentPane.get()},
        {"infoPane", c.infoPane.get()},
        {"photosPane", c.photosPane.get()},
        {"schedulePane", c.schedulePane.get()},
        {"noticesPane", c.noticesPane.get()},
        {"documentsPane", c.documentsPane.get()},
        {"infoBoxView", c.infoBoxView},
        {"rinkInfoField", c.rinkInfoField},
        {"noRinkSelectedLabel", c.noRinkSelectedLabel},
        {"rinkInfoLogoView", c.rinkInfoLogoView},
        {"rinkInfoPhotoView", c.rinkInfoPhotoView},
        {"visitWebsiteButton", c.visitWebsiteButton},
        {"locateOnMapButton", c.locateOnMapButton},
        {"scheduleLogoView", c.scheduleLogoView},
        {"scheduleViewOptionControl", c.scheduleViewOptionControl},
        {"chimeLabel", c.chimeLabel},
        {"chimePopUpButton", c.chimePopUpButton},
        {"clockContainer", c.clockContainer},
        {"clockFace", c.clockFace},
        {"timeField", c.timeField},
        {"timeZoneField", c.timeZoneField},
        {"dayOfWeekField", c.dayOfWeekField},
        {"dateField", c.dateField},
        {"scheduleSplitView", c.scheduleSplitView},
        {"scheduleSidebarView", c.scheduleSidebarView},
        {"scheduleAdjustmentsView", c.scheduleAdjustmentsView},
        {"schedulePagingView", c.schedulePagingView},
        {"scheduleHeaderView", c.scheduleHeaderView},
        {"fitVerticallyCheckbox", c.fitVerticallyCheckbox},
        {"itemInfoField", c.itemInfoField},
        {"scheduleSwipeController", c.scheduleSwipeController.get()},
        {"calendarScrollView", c.calendarScrollView},
        {"calendarView", c.calendarView},
        {"descriptionLabel", c.descriptionLabel},
        {"noticesView", c.noticesView},
        {"galleryScrollView", c.galleryScrollView},
        {"albumScrollView", c.albumScrollView},
        {"photoScrollView", c.photoScrollView},
        {"galleryView", c.galleryView},
        {"albumView", c.albumView},
        {"photoPagingView", c.photoPagingView},
        {"photoSwipeController", c.photoSwipeController.get()},
        {"sizeSlider", c.sizeSlider},
        {"titleLabel", c.titleLabel},
        {"photoNumberField", c.photoNumberField},
        {"backButton", c.backButton},
        {"docCollectionScrollView", c.docCollectionScrollView},
        {"docCollectionView", c.docCollectionView},
        {"documentView", c.documentView},
        {"docStatusView", c.docStatusView},
        {"docTitleLabel", c.docTitleLabel},
        {"pageNumberLabel", c.pageNumberLabel},
        {"documentSlider", c.documentSlider},
    };
    for (const auto& [name, outlet] : outlets)
        platform::Layouts::requireOutlet(mainWindowLayoutName, name, outlet);
}

} // namespace

// Stores the builder under the layout's name without making a window; the window is built when the
// layout is run for an owner. Register it before a main window controller loads its layout.
void registerMainWindowLayout() {
    platform::Layouts::registerLayout(mainWindowLayoutName, [](platform::WindowController& owner) {
        // The cast to a reference throws std::bad_cast if the owner is another kind of window
        // controller, before anything is built.
        auto& c = dynamic_cast<MainWindowController&>(owner);
        auto window = std::make_unique<platform::Window>(Rect{60, 50, contentWidth, contentHeight});
        window->setTitle("Glissara");
        auto content = std::make_shared<View>(Rect{0, 0, contentWidth, contentHeight});
        window->setContentView(content);
        buildHeader(c, *content);
        // Has to exist before the rink sidebar is built into it and the info pane is added to it.
        c.containerView = add<View>(*content, Rect{0, headerHeight, contentWidth, paneHeight});
        c.containerView->setAutoresizingMask(fill);
        buildRinkSidebar(c, *c.containerView);
        buildInfoPane(c);
        buildSchedulePane(c);
        buildNoticesPane(c);
        buildPhotosPane(c);
        buildDocumentsPane(c);
        buildBanner(c, *content);
        // The current pane and the view inside the container have to agree from the start, so both
        // are the info pane. The other four panes stay outside the view tree for now.
        c.currentPane = c.infoPane;
        c.containerView->addSubview(c.infoPane);
        // Nothing else here wakes views that are made in code, so each one that needs it is called
        // by hand. This comes after all the builders, when the views can count on the outlets
        // those builders set.
        for (const auto& pane : {c.infoPane, c.schedulePane, c.noticesPane, c.photosPane, c.documentsPane})
            pane->awakeFromNib();
        c.schedulePagingView->awakeFromNib();
        c.photoPagingView->awakeFromNib();
        c.noticesView->awakeFromNib();
        c.galleryView->awakeFromNib();
        c.albumView->awakeFromNib();
        c.noticeBannerView->awakeFromNib();
        c.rinkListView->awakeFromNib();
        c.calendarView->awakeFromNib();
        c.scheduleHeaderView->awakeFromNib();
        c.docStatusView->awakeFromNib();
        c.docCollectionView->awakeFromNib();
        // The controller shares ownership of the swipe controllers, which are not views and so
        // have no superview to hold them. Each gets its own paging view, one for the schedule and
        // one for the photos.
        c.scheduleSwipeController = std::make_shared<SwipeGestureController>();
        c.scheduleSwipeController->setPagingView(c.schedulePagingView);
        c.photoSwipeController = std::make_shared<SwipeGestureController>();
        c.photoSwipeController->setPagingView(c.photoPagingView);
        // Ownership of the window, and through it of the view tree, passes to the controller; the
        // local window pointer is empty from here on.
        owner.setWindow(std::move(window));
        requireOutlets(c);
    });
}
