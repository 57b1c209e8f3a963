/*
 * Carries the window's colour mode into its views and redraws the parts that depend on it or on
 * the chosen rink. applyColorMode sets the window's look first, then hands colours to the views
 * and the two name attributes, and calls the two update functions. Those also run on their own
 * when notifications report a change.
 */
#include "schedule/TodayWindowController.h"

#include "platform/core/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "schedule/InfoView.h"
#include "schedule/TodayScheduleView.h"
#include "shell/BoxView.h"
#include "shell/ImageDisplayView.h"
#include "shell/SharedStyles.h"
#include "sync/records/RinkInfo.h"
#include "sync/records/Venue.h"
#include "sync/rink/RinkData.h"

using platform::Appearance;
using platform::Color;

bool TodayWindowController::isDark() const {
    if (colorMode == ColorMode::useSystemPref) return Appearance::isDark();
    return colorMode == ColorMode::dark;
}

void TodayWindowController::applyColorMode() {
    std::optional<Appearance::Name> look;
    if (colorMode == ColorMode::light) look = Appearance::Name::light;
    if (colorMode == ColorMode::dark) look = Appearance::Name::dark;
    // In the system's mode the optional stays empty, so a light or dark look set earlier is
    // withdrawn.
    window()->setAppearance(look);
    // Both are named colours: they take the window's look each time they are drawn.
    const Color background = todayBackgroundColor();
    const Color text = Color::labelColor();
    contentBox->setBgColor(background);
    logoView->setNeedsDisplay();
    for (platform::Label* field : {timeField, dateField}) {
        field->setTextColor(text);
        field->setNeedsDisplay();
    }
    rinkNameAttr.foregroundColor = text;
    venueNameAttr.foregroundColor = text;
    // Has to follow the two attribute assignments, because the text is built from them.
    updateInfoText();
    gearButton->setImage(platform::Image::named("gearshape.fill"));
    updateRefreshImage();
    closeWindowButton->setImage(platform::Image::named("NSStopProgressTemplate"));
    todayScheduleView->setColors(background, text);
}

void TodayWindowController::updateRefreshImage() {
    const auto chosen = chosenRink();
    const bool failing = chosen && chosen->errorCode() != ErrorCode::noError;
    refreshButton->setImage(platform::Image::named(failing ? "NSCaution" : "NSRefreshTemplate"));
}

void TodayWindowController::updateInfoText() {
    platform::AttributedString text;
    const auto chosen = chosenRink();
    const auto name = rinkInfoText(&RinkInfo::name);
    // A name implies a chosen rink, so the pointer needs no second test. With one venue the text
    // stays empty, which clears the view; with two it holds the name and, once a venue is chosen,
    // a second line.
    if (name && chosen->venues().size() >= 2) {
        text.append(*name, rinkNameAttr);
        if (const auto shown = chosenVenue()) text.append("\n" + shown->title() + " Schedule", venueNameAttr);
    }
    infoView->setText(std::move(text));
    infoView->setNeedsDisplay();
}
