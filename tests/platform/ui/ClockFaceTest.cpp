/*
 * Tests an analogue clock in two steps: the angles calculated for a time, and the hands drawn by a
 * date picker in clock style. The drawing tests take a picture of the face and sample single
 * pixels along a given angle, expecting dark hour and minute hands and a red second hand. Samples
 * away from the hands must not match, so a dark or red background would fail.
 */
#include "platform/core/Calendar.h"
#include "platform/ui/ClockHands.h"
#include "platform/ui/DatePicker.h"
#include "support/ControlWindow.h"

#include <cmath>
#include <numbers>
#include <string>

using namespace platform;

namespace {

TEST(ClockHandsTest, TheHandsTurnClockwiseFromTwelveAndMoveOnBetweenTheirMarks) {
    struct Case {
        int hour, minute, second;
        ClockHands hands;
    };
    // Angles are in degrees. At 18:30 the hour hand is at 6 * 30 + 15 = 195. At 0:59:30 the minute
    // hand is at 59.5 * 6 = 357 and the hour hand at 59.5 / 2 = 29.75.
    for (const Case& c : {Case{3, 0, 0, {90, 0, 0}}, Case{18, 30, 0, {195, 180, 0}},
                          Case{0, 59, 30, {29.75, 357, 180}}, Case{15, 0, 30, {90.25, 3, 180}}}) {
        const ClockHands hands = ClockHands::at({2025, 12, 14, c.hour, c.minute, c.second});
        EXPECT_DOUBLE_EQ(hands.hour, c.hands.hour) << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_DOUBLE_EQ(hands.minute, c.hands.minute) << c.hour << ":" << c.minute << ":" << c.second;
        EXPECT_DOUBLE_EQ(hands.second, c.hands.second) << c.hour << ":" << c.minute << ":" << c.second;
    }
}

class ClockFaceTest : public support::ControlWindow {
protected:
    // The base class is constructed before this member, so its window already exists when the face
    // is added.
    std::shared_ptr<DatePicker> face =
        add(std::make_shared<DatePicker>(Rect{20, 20, 121, 121}, DatePicker::Style::clock));

    // The colour drawn at a fraction of the radius along the angle (degrees clockwise from twelve).
    QColor along(const QImage& image, double degrees, double fraction) const {
        // The face is 121 wide, so its centre is at 60.5 and the radius, less a pixel for the
        // edge, is 59.5. The cosine is subtracted because y grows downwards. For 90 degrees at
        // 0.7, x is 60.5 + 41.65, which gives column 102 in row 60.
        const double radius = 121 / 2.0 - 1;
        const double radians = degrees * std::numbers::pi / 180;
        return image.pixelColor(int(60.5 + std::sin(radians) * radius * fraction),
                                int(60.5 - std::cos(radians) * radius * fraction));
    }
    static bool dark(const QColor& c) { return c.lightness() < 100; }
    static bool red(const QColor& c) { return c.red() > 150 && c.green() < 90 && c.blue() < 90; }
};

TEST_F(ClockFaceTest, TheHandsShowTheTimeInTheFacesTimeZone) {
    // 20:00:30 UTC: 15:00:30 in Toronto, 21:00:30 in Berlin.
    const TimeInterval date = Calendar::date({2025, 12, 14, 20, 0, 30}, TimeZone("UTC"));
    // The date is one fixed moment. Changing the zone below moves only the hour hand, as both
    // zones are whole hours from UTC.
    face->setDateValue(date);
    EXPECT_EQ(face->dateValue(), date);
    struct Case {
        std::string zone;
        double hourHand;
    };
    for (const Case& c : {Case{"America/Toronto", 90}, Case{"Europe/Berlin", 270}}) {
        face->setTimeZone(TimeZone(c.zone));
        const QImage image = picture(*face);
        // The exact hour angles are a quarter degree further because of the 30 seconds, too little
        // to miss the hand. The opposite side must be clear, which tells 3 o'clock from 9.
        EXPECT_TRUE(dark(along(image, c.hourHand, 0.35))) << c.zone;
        EXPECT_FALSE(dark(along(image, c.hourHand + 180, 0.35))) << c.zone;
        // Half a minute past the hour puts the minute hand at 3 degrees. It is sampled at 0.6 of
        // the radius, and the second hand at 0.7.
        EXPECT_TRUE(dark(along(image, 3, 0.6))) << c.zone;
        EXPECT_TRUE(red(along(image, 180, 0.7))) << c.zone;
        EXPECT_FALSE(red(along(image, 90, 0.7))) << c.zone;
    }
}

TEST_F(ClockFaceTest, EachSecondMovesTheSecondHand) {
    face->setTimeZone(TimeZone("UTC"));
    const TimeInterval date = Calendar::date({2025, 12, 14, 10, 0, 15}, TimeZone("UTC"));
    face->setDateValue(date);
    EXPECT_TRUE(red(along(picture(*face), 90, 0.7)));
    // From 15 to 30 seconds the hand goes from 90 to 180 degrees, and the old place must be free
    // of red, so the face is drawn anew.
    face->setDateValue(date + 15);
    const QImage later = picture(*face);
    EXPECT_TRUE(red(along(later, 180, 0.7)));
    EXPECT_FALSE(red(along(later, 90, 0.7)));
}

} // namespace
