/*
 * Registers a real date picker in its clock style with the clock and checks that it follows the
 * updates until it is removed.
 */
#include "shell/ClockFaceDatePicker.h"
#include "ClockFixture.h"

namespace {

using ClockFaceDatePickerTest = ClockFixture;

TEST_F(ClockFaceDatePickerTest, AnAnalogueClockFaceShowsTheClocksTimeWhileRegistered) {
    auto face = std::make_shared<ClockFaceDatePicker>(platform::Rect{0, 0, 100, 100},
                                                      platform::DatePicker::Style::clock);
    clock.addClockFace(face);
    // Registering alone sets the time; no update has run yet.
    EXPECT_EQ(face->dateValue(), at(2024, 3, 9, 12, 0, 30));
    platform::Clock::setNow(at(2024, 3, 9, 12, 0, 31));
    clock.updateClock();
    EXPECT_EQ(face->dateValue(), at(2024, 3, 9, 12, 0, 31));
    clock.removeClockFace(face.get());
    platform::Clock::setNow(at(2024, 3, 9, 12, 0, 32));
    clock.updateClock();
    // Removed before the last update, the face keeps second 31.
    EXPECT_EQ(face->dateValue(), at(2024, 3, 9, 12, 0, 31));
}

} // namespace
