/*
 * Pins down which venue file names are accepted and what they yield. The tests run tables of names
 * through the two parsers, one for weekly names giving a venue and a day, one for schedules names
 * giving a venue number, and most rows break a single rule. The last line checks the name built in
 * the other direction.
 */
#include "sync/files/VenueFileName.h"

#include <gtest/gtest.h>

TEST(VenueFileName, WeeklyNamesParseStrictly) {
    struct Case {
        const char* name;
        std::optional<VenueWeek> expected;
    };
    // Padding with zeros is optional, but the day must exist: February 29 passes in 2024 and fails
    // in 2023. The large numbers catch narrowing before the range check: 4294967296 is 2^32 and
    // would become 0 in 32 bits, and day 256 would become 0 in 8 bits. Signs and spaces are
    // refused although common number parsers accept them.
    const Case cases[] = {
        {"venue-12_week-2024-03-03", VenueWeek{12, makeDayCode(2024, 3, 3)}},
        {"venue-12_week-2024-3-3", VenueWeek{12, makeDayCode(2024, 3, 3)}},
        {"venue-0_week-2024-02-29", VenueWeek{0, makeDayCode(2024, 2, 29)}},
        {"venue-7_week-65535-12-31", VenueWeek{7, makeDayCode(65535, 12, 31)}},
        {"venue-12", std::nullopt},
        {"venue-12_week-2024-03", std::nullopt},
        {"room-12_week-2024-03-03", std::nullopt},
        {"venue-x_week-2024-03-03", std::nullopt},
        {"venue-_week-2024-03-03", std::nullopt},
        {"venue-+12_week-2024-03-03", std::nullopt},
        {"venue--12_week-2024-03-03", std::nullopt},
        {"venue-12_week-2024-03-03_x", std::nullopt},
        {"venue-12_week-2024-03-03-01", std::nullopt},
        {"venue-12_day-2024-03-03", std::nullopt},
        {"venue-12_week-2024- 3-03", std::nullopt},
        {"venue-99999999999999999999_week-2024-03-03", std::nullopt},
        {"venue-12_week-65536-01-01", std::nullopt},
        {"venue-12_week-0-01-01", std::nullopt},
        {"venue-12_week-4294967296-01-01", std::nullopt},
        {"venue-12_week-2024-13-01", std::nullopt},
        {"venue-12_week-2024-00-01", std::nullopt},
        {"venue-12_week-2023-02-29", std::nullopt},
        {"venue-12_week-2024-04-31", std::nullopt},
        {"venue-12_week-2024-03-00", std::nullopt},
        {"venue-12_week-2024-03-256", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseVenueFileName(c.name), c.expected) << c.name;
}

TEST(VenueFileName, SchedulesNamesAndTheCanonicalName) {
    EXPECT_EQ(parseSchedulesFileName("venue-5_schedules.b1"), 5);
    // Reading and building are not exact inverses: "007" is read as 7, but the name built for 7
    // has no padding.
    EXPECT_EQ(parseSchedulesFileName("venue-007_schedules.b1"), 7);
    // '/' comes directly before '0' in ASCII, so it tests the lower edge of a digit check.
    for (const char* name : {"venue-5_schedules", "venue-5_schedules.b1.tmp", "venue-x_schedules.b1",
                             "venue-5_week-2024-03-03.b1", "venue-5_schedules_x.b1", "room-5_schedules.b1",
                             "venue-5-1_schedules.b1", "venue-/5_schedules.b1", "venue-5_Schedules.b1"})
        EXPECT_FALSE(parseSchedulesFileName(name)) << name;
    EXPECT_EQ(schedulesFileName(7), "venue-7_schedules.b1");
}
