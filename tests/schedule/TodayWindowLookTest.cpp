/*
 * Checks what a today window looks like, in pixels on screen and as text on paper. The colour test
 * grabs window images and samples one background pixel in the info line and one in the day, for
 * windows in different colour modes open together. The print test sends the menu action through
 * the window's action lookup, lets a scripted dialog answer with a file, and reads the resulting
 * PDF back.
 */
#include "TodayWindowFixture.h"

#include "platform/ui/PrintOperation.h"
#include "platform/ui/ScrollView.h"
#include "schedule/InfoView.h"

#include <QPdfDocument>
#include <gtest/gtest.h>

#include <filesystem>

using namespace fixture;
using platform::Value;

namespace {

// The "today background" colour: white in the light look, 10 % white in the dark one.
constexpr int lightBackground = 255;
// 10 % of 255 is 25.5, which rounds to 26.
constexpr int darkBackground = 26;

// Only the mode is set here; openOn adds the rink and the venue to the same settings.
Settings inMode(ColorMode mode) {
    return {{"colorMode", Value::fromInt64(std::int64_t(mode))}};
}

// The window's background left of the info line's text, and the day's right of its rows.
std::pair<int, int> backgrounds(TodayWindowController& controller) {
    const QImage image = controller.window()->widget()->grab().toImage();
    const platform::Rect info = controller.infoView->frame();
    const platform::Rect day = controller.todayScheduleScrollView->frame();
    // The backgrounds are greys, so the red channel alone tells 255 from 26. Frame coordinates
    // serve directly as image pixels, which holds while one point is one pixel.
    return {image.pixelColor(int(info.x + InfoView::inset / 2), int(info.y + info.height / 2)).red(),
            image.pixelColor(int(day.maxX() - 8), int(day.y + day.height / 2)).red()};
}

} // namespace

// The studio rink has no sessions, so no session box can lie under the sampled point of the day.
TEST_F(TodayWindowTest, TwoWindowsShowTheLightAndTheDarkLookAtOnceAndTheSystemModeFollowsTheSystem) {
    TodayWindowController& light = openOn(studioRinkID, inMode(ColorMode::light));
    TodayWindowController& dark = openOn(studioRinkID, inMode(ColorMode::dark));
    TodayWindowController& system = openOn(studioRinkID, inMode(ColorMode::useSystemPref));
    EXPECT_EQ(backgrounds(light), std::pair(lightBackground, lightBackground));
    EXPECT_EQ(backgrounds(dark), std::pair(darkBackground, darkBackground));
    EXPECT_EQ(backgrounds(system), std::pair(lightBackground, lightBackground));

    // The appearance is shared by the whole process: the window with a fixed light mode must
    // ignore the change, while the one in system mode must follow it.
    platform::Appearance::setCurrent(platform::Appearance::Name::dark);
    EXPECT_EQ(backgrounds(light), std::pair(lightBackground, lightBackground));
    EXPECT_EQ(backgrounds(system), std::pair(darkBackground, darkBackground));
    platform::Appearance::setCurrent(platform::Appearance::Name::light);

    // A change of mode redraws the window in the new look.
    dark.colorMode = ColorMode::light;
    dark.applyColorMode();
    EXPECT_EQ(backgrounds(dark), std::pair(lightBackground, lightBackground));
}

TEST_F(TodayWindowTest, PrintFromTheMenuPrintsTheDayOnOnePageWithTheRinkAndTheDate) {
    TodayWindowController& controller = openOn(mainRinkID);
    support::TemporaryFolder folder;
    const std::filesystem::path pdf = folder.path() / "today.pdf";
    // The responder takes the place of the print dialog and names the file to write, so printing
    // needs no user.
    platform::PrintOperation::setDialogResponder([&](const platform::PrintOperation&) { return pdf; });
    platform::ActionTarget* target =
        platform::ActionTarget::targetForAction("printWindow", controller.window());
    ASSERT_EQ(target, &controller);
    target->tryToPerform("printWindow");
    QPdfDocument document;
    // The file can exist before it is completely written, so the wait goes on until it also loads
    // without error.
    ASSERT_TRUE(support::runLoopUntil([&] {
        return std::filesystem::exists(pdf) &&
               document.load(QString::fromStdString(pdf.string())) == QPdfDocument::Error::None;
    }));
    // The responder refers to the local path, so it must not outlive this test.
    platform::PrintOperation::setDialogResponder(nullptr);
    ASSERT_EQ(document.pageCount(), 1);
    const QString text = document.getAllText(0).text();
    for (const char* expected :
         {"Harborview Ice Arena", "Wednesday, March 6, 2024", "9:00 - 10:00", "11:30 - 1:00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();
}
