#pragma once

#include "platform/core/Calendar.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Window.h"
#include "schedule/TodayScheduleView.h"
#include "schedule/TodayWindowController.h"
#include "shell/SharedStyles.h"
#include "support/OpenedControllers.h"
#include "support/RecordingSoundPlayer.h"
#include "sync/dates/ClockGlobals.h"
#include "sync/master/DataModel.h"
#include "sync/rink/RinkDataFixture.h"

#include "platform/ui/detail/WindowWidget.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <memory>
#include <optional>
#include <vector>

namespace fixture {

using Settings = WindowSettingsProtocol::Settings;

// week.json's venues: the main rink (display order 1) with sessions 9:00-10:00 and 11:30-13:00
// every day and 24:00-25:00 on Fridays, the studio rink (also order 1, no sessions) and the party
// room (order 3, no sessions).
constexpr std::int64_t mainRinkID = 7;
constexpr std::int64_t studioRinkID = 9;
constexpr std::int64_t partyRoomID = 5;
// Wednesday 6 March 2024 in the publication's week.
inline const DayCode wednesday = makeDayCode(2024, 3, 6);
inline const platform::TimeZone rinkZone("America/New_York");

// Today windows on week.json's rink, which a data model lists with its data on the test server; a
// recording sound player; the clock set in the rink's zone.
class TodayWindowTest : public RinkDataTest {
protected:
    void SetUp() override {
        RinkDataTest::SetUp();
        model = DataModel::create();
        setUpAppearance();
        platform::Appearance::setCurrent(platform::Appearance::Name::light);
        registerTodayWindowLayout();
        model->readRinksData(fixtureRinksFile(server.url("/glissara")));
        support::drainMainThread();
        platform::Sound::setPlayer(player);
        setClock(wednesday, 12, 0);
    }
    void TearDown() override {
        support::closeControllers(controllers);
        platform::Sound::setPlayer(nullptr);
        ::currentDate().store(0);
        model.reset();
        RinkDataTest::TearDown();
    }

    // The clock at the rink's local day and time.
    static void setClock(DayCode day, int hour, int minute) {
        ::currentDate().store(platform::Calendar::date(
            {dayCodeYear(day), dayCodeMonth(day), dayCodeDay(day), hour, minute}, rinkZone));
    }
    // A loaded window with the settings applied (none: defaults).
    TodayWindowController& open(const std::optional<Settings>& settings = std::nullopt) {
        return support::openController(controllers, settings);
    }
    // A window on the rink's venue, once its day is loaded and shown.
    TodayWindowController& openOn(std::int64_t venueID, Settings settings = {}) {
        settings["rinkID"] = platform::Value::fromInt64(rinkID);
        settings["venueID"] = platform::Value::fromInt64(venueID);
        TodayWindowController& controller = open(settings);
        controller.window()->makeKeyAndOrderFront();
        waitForDay(controller);
        return controller;
    }
    // Until the window and its schedule view have loaded the day of the clock with its sessions.
    static void waitForDay(TodayWindowController& controller) {
        ASSERT_TRUE(support::runLoopUntil([&] {
            if (const auto rink = controller.chosenRink()) settle(*rink);
            const TodayScheduleView& view = *controller.todayScheduleView;
            const auto venue = controller.chosenVenue();
            const auto week = venue ? venue->weeklySchedule(weekStart(controller.currentDate)) : nullptr;
            return !controller.isAwaitingData() && controller.currentDate != 0 && !view.isAwaitingData() &&
                   view.currentDate() == controller.currentDate && (!venue || (week && week->items()));
        }));
    }
    // The clock's tick at the rink's local time.
    static void tick(TodayWindowController& controller, DayCode day, int hour, int minute) {
        setClock(day, hour, minute);
        controller.timeChanged();
    }
    static QImage render(TodayWindowController& controller) {
        return controller.window()->widget()->grab().toImage();
    }

    std::shared_ptr<DataModel> model;
    std::shared_ptr<support::RecordingSoundPlayer> player = std::make_shared<support::RecordingSoundPlayer>();
    std::vector<std::shared_ptr<TodayWindowController>> controllers;
};

} // namespace fixture
