/*
 * Saves the window's state as keyed values, restores it and sets the defaults. On restoring, the
 * rink goes through rinkSelected first, which picks a first venue and clears the awaited ID, and
 * only then is the saved venue applied over that. A missing fit, scale, text size or chime value
 * leaves that setting as it is, whereas the colour mode is set in each case.
 */
#include "schedule/TodayWindowController.h"

#include "schedule/TodayLayout.h"
#include "schedule/TodayScheduleView.h"
#include "shell/SettingsValues.h"
#include "sync/master/DataModel.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

#include <algorithm>

using platform::Value;

namespace {

// Ties a settings key to the accessors of one text size. Saving and restoring both walk the table
// below, so a further size needs only a row there.
struct TextSizeKey {
    const char* key;
    double (TodayScheduleView::*get)() const;
    void (TodayScheduleView::*set)(double);
    double fallback;
};
constexpr TextSizeKey textSizeKeys[] = {
    {"scheduleFontSizeFit", &TodayScheduleView::fontSizeFit, &TodayScheduleView::setFontSizeFit, 12},
    {"scheduleFontSizeScroll", &TodayScheduleView::fontSizeScroll, &TodayScheduleView::setFontSizeScroll, 14},
};

} // namespace

WindowSettingsProtocol::Settings TodayWindowController::windowSettings() const {
    const auto chosen = chosenRink();
    // While the saved venue is still awaited none may be shown; its ID is then written back, so
    // that a save in the meantime does not replace it with 0.
    const auto shown = chosenVenue();
    Settings settings{
        {"rinkID", Value::fromInt64(chosen ? chosen->rinkID : 0)},
        {"venueID", Value::fromInt64(shown ? shown->venueID : awaitedVenueID)},
        {"fitHeight", Value::fromBool(todayScheduleView->fitHeight())},
        {"heightScaleFactor", Value::fromDouble(todayScheduleView->heightScaleFactor)},
        {"chimeOption", Value::fromBool(chimeOption)},
        {"colorMode", Value::fromInt64(std::int64_t(colorMode))},
    };
    for (const TextSizeKey& size : textSizeKeys)
        settings[size.key] = Value::fromDouble((todayScheduleView->*size.get)());
    return settings;
}

void TodayWindowController::restoreSettings(const Settings& settings) {
    // Without a rinkID the chosen rink and venue stay as they are, and a venueID is ignored.
    if (const auto rinkID = intSetting(settings, "rinkID")) {
        DataModel* model = dataModel();
        // No rink was shown: 0 is no rink's ID.
        setChosenRink(*rinkID != 0 && model ? model->rinkData(*rinkID) : nullptr);
        rinkSelected();
        const auto chosen = chosenRink();
        if (const auto venueID = intSetting(settings, "venueID"); venueID && chosen) {
            const RinkData::Venues venues = chosen->venues();
            const auto saved = std::find_if(venues.begin(), venues.end(),
                                            [&](const auto& venue) { return venue->venueID == *venueID; });
            // If the rink has venues but not the saved one, neither branch applies and the first
            // venue picked by rinkSelected stays.
            if (saved != venues.end())
                selectVenue(*saved);
            else if (venues.empty())
                // The rink's venues come with its main file: the saved one waits for them.
                awaitedVenueID = *venueID;
        }
    }
    if (const auto fit = boolSetting(settings, "fitHeight")) todayScheduleView->storeFitHeight(*fit);
    // The saved state is a file on disk: a stray number would make the day thousands of points tall.
    if (const auto scale = numberSetting(settings, "heightScaleFactor"))
        todayScheduleView->heightScaleFactor =
            restoredSize(*scale, leastHeightScale, largestHeightScale, 1.0);
    // The sizes share their bounds but not their fallback, which is 12 for fitting and 14 for
    // scrolling.
    for (const TextSizeKey& size : textSizeKeys)
        if (const auto saved = numberSetting(settings, size.key))
            (todayScheduleView->*size.set)(
                restoredSize(*saved, smallestTodayTextSize, largestTodayTextSize, size.fallback));
    if (const auto chime = boolSetting(settings, "chimeOption")) chimeOption = *chime;
    // A number that is no colour mode gives the system preference and does not lead on to
    // darkOption, which is looked at only when no colorMode is read. windowSettings does not write
    // darkOption.
    if (const auto mode = intSetting(settings, "colorMode"))
        colorMode = colorModeFromRaw(*mode).value_or(ColorMode::useSystemPref);
    else if (boolSetting(settings, "darkOption").value_or(false))
        colorMode = ColorMode::dark;
    else
        colorMode = ColorMode::useSystemPref;
    applyColorMode();
}

void TodayWindowController::defaultSettings() {
    const DataModel* model = dataModel();
    const auto recent = model ? model->recentRinks() : std::vector<std::shared_ptr<RinkData>>{};
    // front() needs a list that is not empty. With no recent rink the chosen one is left alone.
    if (!recent.empty()) {
        setChosenRink(recent.front());
        rinkSelected();
    }
    // The height scale and the text sizes are not reset here.
    todayScheduleView->storeFitHeight(true);
    chimeOption = true;
    colorMode = ColorMode::useSystemPref;
    applyColorMode();
}
