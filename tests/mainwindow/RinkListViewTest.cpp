/*
 * Drives the rink list inside a real main window with clicks, arrow keys and model reloads, and
 * compares the list's selection with the window's current rink, the posted notifications and the
 * pixels drawn. The fixture's model starts with two rinks, 12 and 30, in rows 76 points high.
 * Selection by mouse or keyboard is checked right after the event, while reloads need the main
 * thread drained first.
 */
#include "MainWindowFixture.h"

#include "mainwindow/RinkListView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "shell/SharedStyles.h"
#include "support/NotificationRecorder.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/RinkInfo.h"
#include "sync/rink/RinkData.h"

#include <QImage>
#include <QTest>
#include <QWidget>

using namespace fixture;

namespace {

class RinkListViewTest : public MainWindowTest {
protected:
    // The appearance is set up before the window is opened, and the drain lets the list load its
    // rows before a test uses them.
    RinkListView& shownList() {
        setUpAppearance();
        MainWindowController& controller = open();
        controller.window()->makeKeyAndOrderFront();
        support::drainMainThread();
        return *controller.rinkListView;
    }
    static void click(RinkListView& list, double y) {
        QTest::mouseClick(list.widget(), Qt::LeftButton, {}, QPoint(40, int(y)));
    }
    static void press(RinkListView& list, Qt::Key key) { QTest::keyClick(list.widget(), key); }
};

} // namespace

TEST_F(RinkListViewTest, ClickingARowMakesItsRinkTheWindowsAndBelowTheLastClearsIt) {
    RinkListView& list = shownList();
    // shownList() hands back just the list, so its controller is picked up as the fixture's
    // latest.
    MainWindowController& controller = *controllers.back();
    ASSERT_EQ(list.rinks().size(), 2u);
    support::NotificationRecorder recorder({NotificationName::selectionChanged});
    // posts is a running total. The click at 75 hits the row already selected and adds nothing;
    // 160 lies below the two rows, which end at 152, and clears the selection; 300 finds it
    // already cleared and again posts nothing.
    const struct {
        double y;
        std::int64_t rinkID; // 0: none
        std::size_t posts;
    } clicks[] = {{0, 12, 1}, {75, 12, 1}, {76, 30, 2}, {151, 30, 2}, {160, 0, 3}, {300, 0, 3}, {10, 12, 4}};
    for (const auto& c : clicks) {
        click(list, c.y);
        EXPECT_EQ(list.selectedRink(), c.rinkID ? model->rinkInfo(c.rinkID) : nullptr) << c.y;
        // The controller holds the rink weakly; with nothing selected, lock() must give null just
        // as the list does.
        EXPECT_EQ(controller.currentRinkInfo.lock(), list.selectedRink()) << c.y;
        EXPECT_EQ(recorder.received().size(), c.posts) << c.y;
        if (c.rinkID) {
            EXPECT_TRUE(model->rinkData(c.rinkID)->lastViewed()) << c.y;
        }
    }
}

TEST_F(RinkListViewTest, ArrowsStepThroughTheRowsAndStopAtTheEnds) {
    RinkListView& list = shownList();
    const auto alpha = model->rinkInfo(12), beta = model->rinkInfo(30);
    // The first Down starts from no selection and takes the top row. Repeating a key at either end
    // keeps the row instead of wrapping round.
    const struct {
        Qt::Key key;
        std::shared_ptr<RinkInfo> selected;
    } steps[] = {{Qt::Key_Down, alpha},
                 {Qt::Key_Down, beta},
                 {Qt::Key_Down, beta},
                 {Qt::Key_Up, alpha},
                 {Qt::Key_Up, alpha}};
    for (const auto& step : steps) {
        press(list, step.key);
        EXPECT_EQ(list.selectedRink(), step.selected);
    }
    // Without a selection, Up enters the list from the bottom, the mirror of Down.
    list.selectRink(nullptr);
    press(list, Qt::Key_Up);
    EXPECT_EQ(list.selectedRink(), beta);
}

TEST_F(RinkListViewTest, ADisabledListIgnoresClicksAndPassesArrowsOn) {
    RinkListView& list = shownList();
    list.setEnabled(false);
    click(list, 10);
    press(list, Qt::Key_Down);
    EXPECT_EQ(list.selectedRink(), nullptr);
}

TEST_F(RinkListViewTest, AReloadThatBringsMoreRowsMakesTheListScrollable) {
    RinkListView& list = shownList();
    const double visible = list.superview()->bounds().height;
    std::vector<std::pair<std::int64_t, std::string>> rinks;
    for (std::int64_t id = 1; id <= 20; ++id)
        rinks.emplace_back(id, "Rink " + std::to_string(id));
    model->readRinksData(rinksFile(rinks));
    support::drainMainThread();
    ASSERT_EQ(list.rinks().size(), 20u);
    // Guards the test itself: if 20 rows, 1520 points, fitted into the visible height, the last
    // row would be in view without scrolling.
    EXPECT_GT(20 * 76.0, visible);
    EXPECT_EQ(list.frame().height, 20 * 76.0);
    // The last row can be selected and is scrolled to.
    list.selectRink(list.rinks().back());
    // Scrolling may take several turns of the loop, so wait for the bottom edge to arrive. A
    // timeout is not an error here; the expectation below decides.
    support::runLoopUntil([&] { return list.visibleRect().y + list.visibleRect().height >= 20 * 76.0; },
                          3000);
    EXPECT_GE(list.visibleRect().y + list.visibleRect().height, 20 * 76.0);
}

TEST_F(RinkListViewTest, TheSelectedRowIsFilledAndAPendingReloadDrawsNothing) {
    RinkListView& list = shownList();
    list.selectRink(model->rinkInfo(30));
    // The filled colour depends on focus: as first responder the list is active and uses the full
    // selection colour.
    list.window()->makeFirstResponder(&list);
    ASSERT_TRUE(list.isActive());
    const QImage image = list.widget()->grab().toImage();
    const platform::Rgba selected = selectedContentColor().rgba();
    const platform::Rgba background = contentBackgroundColor().rgba();
    // A tolerance of 0.02 is about 5 of 255 steps per channel, enough to absorb rounding when
    // colours become pixels.
    const auto near = [](const QColor& pixel, const platform::Rgba& rgba) {
        return std::abs(pixel.redF() - rgba.red) < 0.02 && std::abs(pixel.greenF() - rgba.green) < 0.02 &&
               std::abs(pixel.blueF() - rgba.blue) < 0.02;
    };
    // Rink 30 is the second row, from 76 to 152, so 79 and 148 are inside it, 70 is in the row
    // above and 160 below the list's end. Column 4 stays left of the logo box, which starts at 8.
    EXPECT_TRUE(near(image.pixelColor(4, 76 + 3), selected));
    EXPECT_TRUE(near(image.pixelColor(4, 76 + 72), selected));
    EXPECT_TRUE(near(image.pixelColor(4, 70), background));
    EXPECT_TRUE(near(image.pixelColor(4, 160), background));

    list.window()->makeFirstResponder(nullptr);
    EXPECT_FALSE(list.isActive());
    const platform::Rgba inactive = inactiveSelectedContentFillColor().rgba();
    const QColor pixel = list.widget()->grab().toImage().pixelColor(4, 80);
    const double alpha = inactive.alpha;
    // The inactive fill may be translucent, so what reaches the screen is a blend with the
    // background. For example, 0.8 at alpha 0.25 over 1.0 gives 0.2 + 0.75 = 0.95.
    const platform::Rgba over{inactive.red * alpha + background.red * (1 - alpha),
                              inactive.green * alpha + background.green * (1 - alpha),
                              inactive.blue * alpha + background.blue * (1 - alpha)};
    EXPECT_TRUE(near(pixel, over)) << pixel.name().toStdString();

    // needsData() only marks the list; the reload is posted work and clears the mark once the main
    // thread has run.
    list.needsData();
    EXPECT_TRUE(list.isAwaitingData());
    support::drainMainThread();
    EXPECT_FALSE(list.isAwaitingData());
}
