/*
 * Checks the debug window and the instance report it shows. The report functions append or return
 * message lines, which the tests reduce to plain text and search for exact lines, padding
 * included. The window takes a report as it loads and another on each request, keeps them all, and
 * steps between them with buttons or arrow keys. The fixture opens one such window per test, so
 * report 0 exists before a test body starts.
 */
#include "shell/DebugWindowController.h"

#include "StandInApp.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Layouts.h"
#include "shell/AppController.h"
#include "shell/InstanceReport.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"
#include "sync/notifications/NotificationNames.h"

#include "platform/ui/detail/WindowWidget.h"

#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>

using platform::Event;
using platform::EventType;

namespace {

std::vector<std::string> texts(const std::vector<Message>& lines) {
    std::vector<std::string> result;
    for (const Message& line : lines)
        result.push_back(line.text);
    return result;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Builds a key press without the widget layer, for calling the controller's key handler directly.
Event arrowKey(char32_t key) {
    Event event;
    event.type = EventType::keyDown;
    event.characters = std::u32string(1, key);
    return event;
}

class DebugWindowControllerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setUpAppearance();
        registerDebugWindowLayout();
    }
    void SetUp() override {
        controller = std::make_shared<DebugWindowController>();
        app.addWindowController(controller, std::nullopt, true);
        controller->showWindow();
    }
    void TearDown() override {
        // A copy is walked because closing changes the app's own list.
        for (const auto& open : std::vector(app.windowControllers()))
            open->close();
        support::drainMainThread();
    }

    support::TemporaryFolder folder;
    AppController app{folder.path(), standInServices()};
    std::shared_ptr<DebugWindowController> controller;
};

} // namespace

// The separators count towards the ten characters: 1,234,567 has nine and gets one space,
// 12,345,678 just fits, and 123,456,789 has eleven and pushes the line wider instead of being cut.
TEST(InstanceReport, CountsAreGroupedAndRightAlignedInTenCharacters) {
    struct Case {
        long count;
        const char* line;
    };
    const Case cases[] = {
        {7, "         7  Thing"},
        {1234567, " 1,234,567  Thing"},
        {12345678, "12,345,678  Thing"},
        {123456789, "123,456,789  Thing"},
    };
    for (const Case& c : cases) {
        std::vector<Message> report;
        appendInstanceCount("Thing", c.count, report);
        ASSERT_EQ(report.size(), 1u);
        EXPECT_EQ(report[0].text, c.line);
    }
    std::vector<Message> none;
    // Counts of zero and below add no line, so classes without live objects stay out of the
    // report.
    appendInstanceCount("Thing", 0, none);
    appendInstanceCount("Thing", -3, none);
    EXPECT_TRUE(none.empty());
}

TEST(InstanceReport, SectionsStandInOrderAndOnlyLiveClassesHaveLines) {
    setUpAppearance();
    const std::vector<std::string> lines = texts(memoryReport());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "Model");
    // Gives a line's index, or the line count when it is absent. The 2 added below stands for the
    // heading itself and the blank line before the next heading.
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    // "Sheet Controllers" stands without lines, right before the next heading.
    EXPECT_EQ(at("Sheet Controllers") + 2, at("Other Controllers"));
    EXPECT_LT(at("Window Controllers"), at("Views"));
    EXPECT_FALSE(contains(lines, "         1  DataModel"));
}

TEST_F(DebugWindowControllerTest, TheReportCountsTheOpenWindowAndItsControllerAndListsTheWindows) {
    // The first report is taken as the window loads, before it is on screen.
    controller->generateReport();
    const DebugReport& report = controller->reports().back();
    const auto memory = texts(report.memoryArray);
    EXPECT_TRUE(contains(memory, "         1  DebugWindowController"));
    EXPECT_GE(platform::InstanceRegistry::liveInstances("Window").value_or(0), 1);
    // The number of windows is left open here, so just the end of the line is matched.
    EXPECT_NE(std::find_if(memory.begin(), memory.end(),
                           [](const std::string& line) { return line.ends_with("  Window"); }),
              memory.end());
    const auto info = texts(report.infoArray);
    EXPECT_TRUE(contains(info, "Observers"));
    EXPECT_TRUE(contains(info, "   LogView"));
    EXPECT_TRUE(contains(info, "Windows"));
    EXPECT_TRUE(contains(info, "   \"Debug Glissara\""));
    EXPECT_EQ(controller->window()->title(), "Debug Glissara");
}

TEST_F(DebugWindowControllerTest, StepsThroughItsReportsByButtonsAndArrowKeys) {
    EXPECT_EQ(controller->reportIndex(), 0);
    EXPECT_FALSE(controller->prevButton->isEnabled());
    EXPECT_FALSE(controller->nextButton->isEnabled());

    // A new report is selected at once and becomes the last, so only the way back opens up.
    controller->generateReport();
    EXPECT_EQ(controller->reportIndex(), 1);
    EXPECT_TRUE(controller->prevButton->isEnabled());
    EXPECT_FALSE(controller->nextButton->isEnabled());

    // Sent through the window's widget, so the path from a key press to the controller is covered
    // once; the later presses call keyDown directly.
    QTest::keyClick(controller->window()->widget(), Qt::Key_Left);
    EXPECT_EQ(controller->reportIndex(), 0);
    EXPECT_TRUE(controller->nextButton->isEnabled());
    // At the first report the left arrow does nothing.
    controller->keyDown(arrowKey(platform::FunctionKey::leftArrow));
    EXPECT_EQ(controller->reportIndex(), 0);
    controller->keyDown(arrowKey(platform::FunctionKey::rightArrow));
    // The second press finds the last report already showing and is ignored; stepping adds no
    // reports either.
    controller->keyDown(arrowKey(platform::FunctionKey::rightArrow));
    EXPECT_EQ(controller->reportIndex(), 1);
    EXPECT_EQ(controller->reports().size(), 2u);
}

TEST_F(DebugWindowControllerTest, TheLeftWidthIsItsSettingAndANarrowWindowKeepsTheRightPane) {
    controller->restoreSettings({{"leftWidth", platform::Value::fromDouble(350)}});
    EXPECT_EQ(controller->windowSettings().at("leftWidth").asDouble(), 350);
    // Narrower than the left width, the right minimum and the divider: the left pane gives way.
    const platform::Rect frame = controller->splitView->frame();
    // The right pane keeps 250 and the divider its thickness, so of 500 the left gets less than
    // its 350.
    controller->splitView->setFrame({frame.x, frame.y, 500, frame.height});
    EXPECT_EQ(controller->leftView->frame().width, 500 - 250 - platform::SplitView::dividerThickness);
    // With 200 the right minimum alone does not fit; the left width would be negative and stops at
    // 0.
    controller->splitView->setFrame({frame.x, frame.y, 200, frame.height});
    EXPECT_EQ(controller->leftView->frame().width, 0);
}
