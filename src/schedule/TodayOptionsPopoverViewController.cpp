/*
 * Builds the popover's controls in code, sets them from the window once, and from then on passes
 * each change straight to the window or its schedule view. The first call of view() does the
 * building: loadView creates the controls and their actions, then awakeFromNib registers the
 * observers and fills in the values, which needs windowController to be set already. The
 * controller keeps its own note of the chosen rink and venue so that the pop-ups can be refilled
 * with the right selection when the lists change.
 */
#include "schedule/TodayOptionsPopoverViewController.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layouts.h"
#include "schedule/TodayLayout.h"
#include "schedule/TodayScheduleView.h"
#include "schedule/TodayWindowController.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <mutex>

using platform::Button;
using platform::Rect;
using platform::View;

namespace {

constexpr double width = 320;
constexpr double height = 252;
constexpr double labelWidth = 76;
// Labels start at x 16, so the controls beside them start at 92.
constexpr double controlX = 16 + labelWidth;
// A held size button acts on the press, again after half a second and then five times a second.
constexpr double repeatDelay = 0.5;
constexpr double repeatInterval = 0.2;

void addLabel(View& content, double y, const std::string& text) {
    content.addSubview(std::make_shared<platform::Label>(Rect{16, y + 4, labelWidth - 4, 18}, text));
}

// Creates a control, hands it to the parent and answers a raw pointer. The local shared pointer
// ends here, so the outlet is valid only as long as the view tree holds the control.
template <typename Control, typename... Arguments>
Control* addControl(View& parent, Arguments&&... arguments) {
    auto control = std::make_shared<Control>(std::forward<Arguments>(arguments)...);
    parent.addSubview(control);
    return control.get();
}

// Passes each of the ten control outlets with its name to requireOutlet. awakeFromNib runs this
// first because it and the actions use the pointers without further checks.
void requireOutlets(const TodayOptionsPopoverViewController& controller) {
    const auto require = [](const char* name, const void* outlet) {
        platform::Layouts::requireOutlet(todayOptionsPopoverLayoutName, name, outlet);
    };
    require("rinkPopupButton", controller.rinkPopupButton);
    require("venuePopupButton", controller.venuePopupButton);
    require("fitHeightCheckbox", controller.fitHeightCheckbox);
    require("chimeCheckbox", controller.chimeCheckbox);
    require("scheduleDecreaseButton", controller.scheduleDecreaseButton);
    require("scheduleIncreaseButton", controller.scheduleIncreaseButton);
    require("scaleHeightSlider", controller.scaleHeightSlider);
    require("lightButton", controller.lightButton);
    require("darkButton", controller.darkButton);
    require("systemPrefButton", controller.systemPrefButton);
}

} // namespace

// The observers capture a raw `this`, so they have to be gone before the object is.
TodayOptionsPopoverViewController::~TodayOptionsPopoverViewController() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

std::shared_ptr<View> TodayOptionsPopoverViewController::view() {
    if (!content) {
        // `content` has to be stored before awakeFromNib runs, because that method reads and may
        // widen the content's frame.
        content = loadView();
        awakeFromNib();
    }
    return content;
}

// The layout "TodayOptionsPopoverView".
std::shared_ptr<View> TodayOptionsPopoverViewController::loadView() {
    auto view = std::make_shared<View>(Rect{0, 0, width, height});
    // 320 - 92 - 16 leaves 212 points, with the same margin of 16 on the right as on the left.
    const double popupWidth = width - controlX - 16;

    addLabel(*view, 12, "Rink:");
    rinkPopupButton = addControl<platform::PopUpButton>(*view, Rect{controlX, 12, popupWidth, 26});
    rinkPopupButton->setAction([this](platform::PopUpButton&) { chooseRink(); });
    addLabel(*view, 44, "Venue:");
    venuePopupButton = addControl<platform::PopUpButton>(*view, Rect{controlX, 44, popupWidth, 26});
    venuePopupButton->setAction([this](platform::PopUpButton&) { chooseVenue(); });

    fitHeightCheckbox = addControl<Button>(*view, Rect{16, 82, width - 32, 20}, "Fit to window height",
                                           Button::Type::checkBox);
    fitHeightCheckbox->setAction([this](Button&) { toggleFitHeight(); });
    addLabel(*view, 108, "Scale:");
    scaleHeightSlider = addControl<platform::Slider>(*view, Rect{controlX, 110, popupWidth, 22},
                                                     leastHeightScale, largestHeightScale);
    scaleHeightSlider->setAction([this](platform::Slider&) { adjustHeightScaling(); });

    addLabel(*view, 142, "Text size:");
    scheduleDecreaseButton =
        addControl<Button>(*view, Rect{controlX, 142, 40, 24}, "\u2212", Button::Type::push);
    scheduleDecreaseButton->setAction([this](Button&) { decreaseScheduleTextSize(); });
    scheduleIncreaseButton =
        addControl<Button>(*view, Rect{controlX + 48, 142, 40, 24}, "+", Button::Type::push);
    scheduleIncreaseButton->setAction([this](Button&) { increaseScheduleTextSize(); });

    chimeCheckbox = addControl<Button>(*view, Rect{16, 178, width - 32, 20},
                                       "Chime when a session starts or ends", Button::Type::checkBox);
    chimeCheckbox->setAction([this](Button&) { toggleChimeOption(); });

    addLabel(*view, 210, "Colours:");
    // The three radio buttons in a view of their own, so that they form one group.
    auto modes = std::make_shared<View>(Rect{controlX, 210, popupWidth, 26});
    view->addSubview(modes);
    // Makes one radio button, with its mode stored as the tag. The three share one action, and
    // chooseColorMode tells them apart by casting the sender's tag back to ColorMode.
    const auto addMode = [&](const char* title, ColorMode mode, double x) {
        Button* button = addControl<Button>(*modes, Rect{x, 2, 72, 22}, title, Button::Type::radio);
        button->setTag(int(mode));
        button->setAction([this](Button& sender) { chooseColorMode(sender); });
        return button;
    };
    lightButton = addMode("Light", ColorMode::light, 0);
    darkButton = addMode("Dark", ColorMode::dark, 72);
    systemPrefButton = addMode("System", ColorMode::useSystemPref, 144);
    return view;
}

// Gives the actions access to the window after checking both it and its schedule view, so callers
// can dereference todayScheduleView directly. The window is checked first because the second check
// reads through it.
TodayWindowController& TodayOptionsPopoverViewController::window() const {
    platform::Layouts::requireOutlet(todayOptionsPopoverLayoutName, "windowController", windowController);
    platform::Layouts::requireOutlet(todayOptionsPopoverLayoutName, "todayScheduleView",
                                     windowController->todayScheduleView);
    return *windowController;
}

// Copies the window's present settings into the controls. Nothing is written back to the window
// here.
void TodayOptionsPopoverViewController::awakeFromNib() {
    requireOutlets(*this);
    TodayWindowController& today = window();
    auto& center = platform::NotificationCenter::defaultCenter();
    // Registered without a sender filter, so a change of the list refills the pop-ups whoever
    // posts it.
    center.addObserver(this, NotificationName::rinkListChanged, nullptr,
                       [this](const platform::Notification&) { rinkListChanged(); });
    center.addObserver(this, NotificationName::venuesChanged, nullptr,
                       [this](const platform::Notification& notification) { venuesChanged(notification); });

    // Both must be set before the pop-ups are filled, since filling selects the entries that match
    // them.
    rink = today.chosenRink();
    venue = today.chosenVenue();
    fillRinkPopup();
    fillVenuePopup();

    // Both pop-ups have been sized to their longest entries by now and may reach past the planned
    // width. If the wider one ends at x 340, the content grows to 356, which keeps the margin of
    // 16; it is not made narrower than 320.
    const double needed = std::max(rinkPopupButton->frame().maxX(), venuePopupButton->frame().maxX()) + 16;
    if (content->frame().width < needed) {
        Rect frame = content->frame();
        frame.width = needed;
        content->setFrame(frame);
    }

    const TodayScheduleView& schedule = *today.todayScheduleView;
    fitHeightCheckbox->setState(schedule.fitHeight());
    chimeCheckbox->setState(today.chimeOption);
    scaleHeightSlider->setDoubleValue(schedule.heightScaleFactor);
    // The scale has no effect while the day is fitted to the height, so the slider rests until
    // toggleFitHeight enables it.
    scaleHeightSlider->setEnabled(!schedule.fitHeight());
    for (Button* button : {scheduleDecreaseButton, scheduleIncreaseButton})
        button->setPeriodicDelay(repeatDelay, repeatInterval);
    switch (today.colorMode) {
    case ColorMode::light:
        lightButton->setState(true);
        break;
    case ColorMode::dark:
        darkButton->setState(true);
        break;
    // Any value other than light and dark shows as the system setting.
    default:
        systemPrefButton->setState(true);
        break;
    }
}

// Rebuilds the list from the model and selects the chosen rink by its ID, so the selection
// survives a new order or a new name. Without a model the list stays empty.
void TodayOptionsPopoverViewController::fillRinkPopup() {
    rinkPopupButton->removeAllItems();
    if (DataModel* model = dataModel()) {
        // A refresh may rename a listed rink meanwhile.
        const std::lock_guard guard(model->rinkListLock());
        for (const auto& info : model->rinkList())
            rinkPopupButton->addItem(info->name, info->rinkID);
    }
    const auto chosen = chosenRink();
    const int index = chosen ? rinkPopupButton->indexOfItemWithTag(chosen->rinkID) : -1;
    // With no chosen rink, or one that is no longer listed, the index is -1 and the first entry is
    // shown. This changes only the display: the window's rink stays as it was.
    rinkPopupButton->selectItemAtIndex(std::max(index, 0));
    rinkPopupButton->sizeToFit();
}

// Rebuilds the venue list for the chosen rink. Without a rink the pop-up is left empty and
// unsized.
void TodayOptionsPopoverViewController::fillVenuePopup() {
    venuePopupButton->removeAllItems();
    const auto chosen = chosenRink();
    if (!chosen) return;
    for (const auto& candidate : chosen->venues())
        venuePopupButton->addItem(candidate->title(), candidate->venueID);
    // The venue the window shows, found by its ID; none selected when it is not listed.
    venuePopupButton->selectItemAtIndex(venue ? venuePopupButton->indexOfItemWithTag(venue->venueID) : -1);
    venuePopupButton->sizeToFit();
}

// Switches the window to the selected rink. The order matters: the main file is read before the
// window takes over the rink, and the venue is asked for only after rinkSelected, which may have
// changed it.
void TodayOptionsPopoverViewController::chooseRink() {
    const auto tag = rinkPopupButton->selectedTag();
    DataModel* model = dataModel();
    if (!tag || !model) return;
    const auto chosen = model->rinkData(*tag);
    // The member is a weak pointer, so the local `chosen` keeps the rink alive through the calls
    // below.
    rink = chosen;
    chosen->readMainFile();
    TodayWindowController& today = window();
    today.setChosenRink(chosen);
    today.rinkSelected();
    // The window picks its venue by display order: the pop-up shows that one.
    venue = today.chosenVenue();
    fillVenuePopup();
}

// Finds the venue by the ID in the tag among the rink's present venues. If it has left the list
// since the pop-up was filled, the window and the remembered venue stay unchanged.
void TodayOptionsPopoverViewController::chooseVenue() {
    const auto tag = venuePopupButton->selectedTag();
    const auto chosen = chosenRink();
    if (!tag || !chosen) return;
    // Held in a variable so that begin, end and the found position belong to the same list.
    const auto venues = chosen->venues();
    const auto found =
        std::find_if(venues.begin(), venues.end(),
                     [&](const std::shared_ptr<Venue>& candidate) { return candidate->venueID == *tag; });
    if (found == venues.end()) return;
    venue = *found;
    window().selectVenue(venue);
}

void TodayOptionsPopoverViewController::toggleFitHeight() {
    const bool fit = fitHeightCheckbox->state();
    window().todayScheduleView->setFitHeight(fit);
    scaleHeightSlider->setEnabled(!fit);
}

// The new factor has to be in place before adjustSize turns it into scale and height, and
// scrolling comes after that because its target depends on both. The jump is not animated, so the
// view keeps up with the slider.
void TodayOptionsPopoverViewController::adjustHeightScaling() {
    TodayScheduleView& schedule = *window().todayScheduleView;
    schedule.heightScaleFactor = scaleHeightSlider->doubleValue();
    schedule.adjustSize();
    schedule.scrollToCurrentTime(false);
    schedule.setNeedsDisplay();
}

// The step and the size limit are the view's business, which also decides whether the fit or the
// scroll size changes.
void TodayOptionsPopoverViewController::increaseScheduleTextSize() {
    window().todayScheduleView->increaseTextSize();
}

void TodayOptionsPopoverViewController::decreaseScheduleTextSize() {
    window().todayScheduleView->decreaseTextSize();
}

void TodayOptionsPopoverViewController::toggleChimeOption() {
    window().chimeOption = chimeCheckbox->state();
}

void TodayOptionsPopoverViewController::chooseColorMode(const Button& sender) {
    TodayWindowController& today = window();
    // The layout gives the three buttons the raw values of the modes as tags.
    today.colorMode = ColorMode(sender.tag());
    // The value alone changes nothing on screen; this call makes the window act on it.
    today.applyColorMode();
}

// The venues are refilled too, using the rink remembered here. The window is not told to select
// anything.
void TodayOptionsPopoverViewController::rinkListChanged() {
    fillRinkPopup();
    fillVenuePopup();
}

// The notification carries the rink as its object, compared by address, so changes at other rinks
// leave the pop-up alone. A rink that has been released matches nothing.
void TodayOptionsPopoverViewController::venuesChanged(const platform::Notification& notification) {
    const auto chosen = chosenRink();
    if (chosen && notification.object == chosen.get()) fillVenuePopup();
}

std::shared_ptr<TodayOptionsPopoverViewController>
showTodayOptionsPopover(TodayWindowController& windowController, Button& gearButton,
                        std::function<void()> didClose) {
    auto controller = std::make_shared<TodayOptionsPopoverViewController>();
    // Must come before view(), whose first call reads the window's settings through this pointer.
    controller->windowController = &windowController;
    controller->popover = std::make_shared<platform::Popover>();
    controller->popover->setContentView(controller->view());
    controller->popover->setDidClose([didClose = std::move(didClose)](platform::Popover&) {
        // The window may let go of the controller, and with it of this handler.
        const auto done = didClose;
        if (done) done();
    });
    controller->popover->showRelativeToRect(gearButton.bounds(), gearButton, platform::RectEdge::maxY);
    return controller;
}
