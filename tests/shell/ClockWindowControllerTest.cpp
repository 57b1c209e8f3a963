#include "shell/ClockWindowController.h"

#include "platform/ui/detail/ViewWidget.h"

#include "StandInApp.h"
#include "platform/core/Clock.h"
#include "platform/core/TimeZone.h"
#include "platform/ui/Layouts.h"
#include "shell/AppController.h"
#include "shell/ClockTimer.h"
#include "support/EventLoop.h"
#include "support/NotificationRecorder.h"
#include "support/TemporaryFolder.h"
#include "sync/dates/PretendOffset.h"
#include "sync/notifications/NotificationNames.h"

#include <QDateTimeEdit>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

using platform::TimeInterval;

namespace {

constexpr TimeInterval now = 757425600; // 2025-01-01 12:00 UTC
// 2025 is not a leap year, so 365 days lead to 2026-01-01 at the same time of day.
constexpr TimeInterval oneYear = 365 * 86400.0;

class ClockWindowControllerTest : public testing::Test {
protected:
    static void SetUpTestSuite() { registerClockLayout(); }
    void SetUp() override {
        platform::TimeZone::setDefaultZone("UTC");
        platform::Clock::setNow(now);
        pretendOffset = 0.0;
    }
    void TearDown() override {
        // Loops over a copy, because closing a window changes the controller list; closing the
        // last one even adds the main window.
        for (const auto& controller : std::vector(app.windowControllers()))
            controller->close();
        // Work still queued runs while the fixed clock and zone are in place.
        support::drainMainThread();
        platform::Clock::setNow(std::nullopt);
        platform::TimeZone::setDefaultZone("");
        pretendOffset = 0.0;
    }

    std::shared_ptr<ClockWindowController> openClock() {
        auto controller = std::make_shared<ClockWindowController>();
        app.addWindowController(controller, std::nullopt, true);
        controller->showWindow();
        return controller;
    }
    static void click(const platform::Button* button) {
        QTest::mouseClick(button->widget()->findChild<QRadioButton*>(), Qt::LeftButton);
    }
    // One step up in the picker's first section, the year, and the edit finished.
    static void nextYear(const ClockFaceDatePicker* picker) {
        auto* edit = picker->widget()->findChild<QDateTimeEdit*>();
        edit->setFocus();
        edit->setCurrentSectionIndex(0);
        QTest::keyClick(edit, Qt::Key_Up);
        QTest::keyClick(edit, Qt::Key_Return);
    }

    // Declared before the app, so it outlives the app built on its path.
    support::TemporaryFolder folder;
    AppController app{folder.path(), standInServices()};
};

} // namespace

TEST_F(ClockWindowControllerTest, ThePickerSetsAPretendTimeThatRealTimeSetsAsideAndPretendTimeBrings) {
    const auto clock = openClock();
    EXPECT_FALSE(clock->pretendMode());
    EXPECT_TRUE(clock->realTimeButton->state());
    EXPECT_FALSE(clock->datePicker->isEnabled());
    EXPECT_EQ(clock->datePicker->dateValue(), now);
    EXPECT_EQ(clockTimer().clockUpdateInterval(), ClockTimer::frequentInterval);

    click(clock->pretendTimeButton);
    EXPECT_TRUE(clock->pretendMode());
    EXPECT_TRUE(clock->datePicker->isEnabled());
    EXPECT_FALSE(clock->realTimeButton->state());
    // Switching modes alone moves nothing; the offset stays zero until the picker changes.
    EXPECT_EQ(pretendOffset.load(), 0.0);

    support::NotificationRecorder recorder{NotificationName::currentDateChanged,
                                           NotificationName::currentTimeOfDayChanged};
    nextYear(clock->datePicker);
    EXPECT_EQ(clock->pretendDateOffset(), oneYear);
    EXPECT_EQ(pretendOffset.load(), oneYear);
    support::drainMainThread();
    // The same time of day, a year on.
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{NotificationName::currentDateChanged}));

    // Real time clears the global offset, but the window remembers its own year for the next
    // switch.
    click(clock->realTimeButton);
    EXPECT_EQ(pretendOffset.load(), 0.0);
    EXPECT_FALSE(clock->datePicker->isEnabled());
    EXPECT_EQ(clock->datePicker->dateValue(), now);
    EXPECT_EQ(clock->pretendDateOffset(), oneYear);

    click(clock->pretendTimeButton);
    EXPECT_EQ(pretendOffset.load(), oneYear);
    EXPECT_EQ(clock->datePicker->dateValue(), now + oneYear);
    support::drainMainThread();
    // One date change each for the year ahead, the return and the year ahead again; the recorder
    // is not emptied in between.
    EXPECT_EQ(recorder.names().size(), 3u);
}

TEST_F(ClockWindowControllerTest, AWindowOpenedWhileAnOffsetIsSetShowsPretendTime) {
    // Set before the window opens, as the window picks its mode from the global offset at that
    // moment.
    pretendOffset = 3600.0;
    const auto clock = openClock();
    EXPECT_TRUE(clock->pretendMode());
    EXPECT_TRUE(clock->pretendTimeButton->state());
    EXPECT_TRUE(clock->datePicker->isEnabled());
    EXPECT_EQ(clock->datePicker->dateValue(), now + 3600);
}

TEST_F(ClockWindowControllerTest, ClosingStopsTheFastTicksAndStoresTheFrameOnly) {
    const auto clock = openClock();
    clock->close();
    EXPECT_EQ(clockTimer().clockUpdateInterval(), ClockTimer::normalInterval);
    // The last window gone, the main window comes back in its place.
    ASSERT_EQ(app.windowControllers().size(), 1u);
    EXPECT_EQ(app.windowControllers().front()->className(), "MainWindowController");
    const auto* stored = app.windowSettings().find("ClockWindowController")->second.asDictionary();
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->size(), 1u);
    // The test's own pointer keeps the closed controller and its window readable.
    EXPECT_EQ(*stored->find("frame")->second.asString(), clock->window()->stringWithSavedFrame());
}
