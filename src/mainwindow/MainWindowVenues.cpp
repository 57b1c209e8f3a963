#include "mainwindow/MainWindowController.h"

#include "mainwindow/VenueChoice.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/SegmentedControl.h"
#include "schedule/DailyScheduleView.h"
#include "schedule/ScheduleHeaderView.h"
#include "schedule/VenueOrder.h"
#include "schedule/WeeklyScheduleView.h"
#include "shell/PagingView.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <mutex>
#include <string>

namespace {

// Venue buttons are 18 points high and 22 apart, from 2 points below the weekly/daily control.
constexpr double venueButtonHeight = 18;
constexpr double venueButtonSpacing = 22;
constexpr double venueButtonsGap = 2;
constexpr double venueButtonWidth = 200;
constexpr double venueButtonFontSize = 12;

struct VenueEntry {
    std::int64_t venueID;
    std::string title;
};

// The rink's venues in venue order with their titles, read under the store's lock.
VenueList sortedVenues(const std::shared_ptr<RinkData>& rink, std::vector<VenueEntry>* entries) {
    if (!rink) return {};
    std::lock_guard guard(rink->storeLock());
    VenueList venues = rink->venues();
    sortVenues(venues);
    if (entries)
        for (const auto& venue : venues)
            entries->push_back({venue->venueID, venue->title()});
    return venues;
}

// A rink whose venues have not arrived yet keeps the choices its data gave the window, to be held
// to its venues once they are there; without a rink there are none to keep.
bool venuesAreKnown(const std::shared_ptr<RinkData>& rink, const VenueList& venues) {
    return !rink || !venues.empty();
}

} // namespace

void MainWindowController::rebuildVenueButtons() {
    std::vector<VenueEntry> entries;
    const auto rink = currentRinkData();
    venues_ = sortedVenues(rink, &entries);
    if (venuesAreKnown(rink, venues_)) {
        weeklyChosenVenueID_ = validWeeklyVenueID(venues_, weeklyChosenVenueID_);
        dailyChosenVenueIDs_ = validDailyVenueIDs(venues_, std::move(dailyChosenVenueIDs_));
    }

    for (platform::Button* button : venueButtons)
        button->removeFromSuperview();
    venueButtons.clear();
    const bool daily = scheduleViewOption_ == ScheduleViewOption::daily;
    const double top = scheduleViewOptionControl->frame().maxY() + venueButtonsGap;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const VenueEntry& entry = entries[index];
        auto button = std::make_shared<platform::Button>(
            platform::Rect{0, top + venueButtonSpacing * double(index), venueButtonWidth, venueButtonHeight},
            entry.title, daily ? platform::Button::Type::checkBox : platform::Button::Type::radio);
        button->setFont(platform::Font::systemFont(venueButtonFontSize));
        button->setState(daily ? std::ranges::count(dailyChosenVenueIDs_, entry.venueID) > 0
                               : entry.venueID == weeklyChosenVenueID_);
        button->setTag(int(index));
        button->setAction([this](platform::Button& sender) { toggleVenue(sender); });
        venueButtons.push_back(button.get());
        scheduleSidebarView->addSubview(std::move(button));
    }
    venueSelectionBottom = top + venueButtonSpacing * double(entries.size());
    layoutScheduleSidebar();
}

void MainWindowController::toggleVenue(platform::Button& sender) {
    const int tag = sender.tag();
    if (tag < 0 || std::size_t(tag) >= venues_.size()) return;
    const std::int64_t venueID = venues_[std::size_t(tag)]->venueID;
    if (scheduleViewOption_ == ScheduleViewOption::daily) {
        if (sender.state())
            addDailyVenue(venueID);
        else
            removeDailyVenue(venueID);
        scheduleHeaderView->setNeedsDisplay();
        chooseFontSize();
    } else if (sender.state()) {
        chooseWeeklyVenue(venueID);
    }
}

void MainWindowController::chooseWeeklyVenue(std::int64_t venueID) {
    weeklyChosenVenueID_ = venueID;
    if (scheduleViewOption_ == ScheduleViewOption::daily) return;
    updateDescription();
    givePagesTheirVenues();
    for (platform::Button* button : venueButtons)
        if (venues_[std::size_t(button->tag())]->venueID == venueID) {
            button->setState(true);
            break;
        }
}

void MainWindowController::addDailyVenue(std::int64_t venueID) {
    if (std::ranges::count(dailyChosenVenueIDs_, venueID) > 0) return;
    dailyChosenVenueIDs_.push_back(venueID);
    givePagesTheirVenues();
}

void MainWindowController::removeDailyVenue(std::int64_t venueID) {
    const auto found = std::ranges::find(dailyChosenVenueIDs_, venueID);
    if (found == dailyChosenVenueIDs_.end()) return;
    dailyChosenVenueIDs_.erase(found);
    givePagesTheirVenues();
}

// A page reloads only when its venue or its list of venues differs.
void MainWindowController::givePagesTheirVenues() {
    const VenueList chosen = dailyPageVenues();
    for (PagedView* page : schedulePagingView->pagedViews())
        if (auto* daily = dynamic_cast<DailyScheduleView*>(page))
            daily->setChosenVenues(chosen);
        else if (auto* weekly = dynamic_cast<WeeklyScheduleView*>(page))
            weekly->setChosenVenueID(weeklyChosenVenueID_);
}

void MainWindowController::rebuildChimeMenu() {
    std::vector<VenueEntry> entries;
    const auto rink = currentRinkData();
    const VenueList venues = sortedVenues(rink, &entries);
    // Item 0, the layout's no-chime choice, stays as it is.
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const int item = int(index) + 1;
        const VenueEntry& entry = entries[index];
        if (item < chimePopUpButton->numberOfItems()) {
            chimePopUpButton->setItemTitleAtIndex(item, entry.title);
            chimePopUpButton->setItemTagAtIndex(item, entry.venueID);
        } else {
            chimePopUpButton->insertItem(entry.title, entry.venueID, item);
        }
    }
    while (chimePopUpButton->numberOfItems() > int(entries.size()) + 1)
        chimePopUpButton->removeItemAtIndex(chimePopUpButton->numberOfItems() - 1);
    // A chime venue the rink has dropped (or a window without a rink) would count this window as
    // chiming and so silence the others, while it never plays itself. The rink's data keeps the
    // choice that was stored into it.
    if (chimeVenueID != 0 && venuesAreKnown(rink, venues) && !hasVenue(venues, chimeVenueID)) {
        chimeVenueID = 0;
        requestReload();
    }
    chimePopUpButton->selectItemWithTag(chimeVenueID);
}

void MainWindowController::chooseChimeOption() {
    const std::optional<std::int64_t> tag = chimePopUpButton->selectedTag();
    if (!tag) return;
    const std::int64_t previous = chimeVenueID;
    chimeVenueID = *tag;
    if (chimeVenueID != previous) requestReload();
}
