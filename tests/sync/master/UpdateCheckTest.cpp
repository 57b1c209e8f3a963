/*
 * Checks the text and order of packed versions and the decision whether to tell the user about an
 * update. UpdateCheck::evaluate() gets everything through its input, today's date included, so the
 * table needs neither clock nor server. Its result holds the verdict, an optional alert, the next
 * reminder day and two flags, which the loop compares for each case.
 */
#include "sync/master/UpdateCheck.h"

#include <gtest/gtest.h>

namespace {
// These two must lie on either side of kAppVersion, now 5.0.9; when that is raised, they and the
// expected texts have to follow.
const PackedVersion newer = packVersion(5, 1, 0, 0);
const PackedVersion older = packVersion(5, 0, 8, 0);
const DayCode day = makeDayCode(2025, 3, 10);
} // namespace

TEST(AppVersion, TextsOfPackedVersions) {
    EXPECT_EQ(versionString(kAppVersion), "5.0.9");
    // The fourth number appears in brackets only when it is not 0. With a leading 0 the text is
    // "Development" and the third number alone.
    EXPECT_EQ(versionString(packVersion(5, 2, 1, 12)), "5.2.1 (12)");
    EXPECT_EQ(versionString(packVersion(0, 3, 7, 2)), "Development 7");
    EXPECT_LT(packVersion(5, 0, 9, 0), packVersion(5, 0, 9, 1));
    // The largest values in the lower parts must not outweigh the first number.
    EXPECT_LT(packVersion(4, 65535, 65535, 65535), kAppVersion);
}

TEST(UpdateCheck, TableOfVerdictsAlertsAndReminderDays) {
    using V = UpdateCheck::Verdict;
    struct Case {
        const char* name;
        // The input lists current release, minimum version, manual, update check, today and
        // reminder day, in that order.
        UpdateCheck::Input input;
        V verdict;
        std::optional<AlertRequest> alert;
        DayCode reminder;
    };
    const std::string newerText = "Running:  5.0.9\nCurrent Release:  5.1.0";
    const std::string requiredText =
        newerText + "\nThis version is obsolete.\nYou must update to the new version.";
    const AlertRequest optionalAlert{
        newVersionMessage, newerText, {"Visit App Website", "Remind Me in 4 Days"}};
    const AlertRequest requiredAlert{
        newVersionMessage, requiredText, {"Visit App Website", "Remind Me Tomorrow"}};
    const DayCode in4 = addDays(day, 4);
    // Take 10 March as today: an automatic alert sets the reminder to the 14th. On the 13th the
    // check is silent and keeps that day; on the 14th it alerts again and moves to the 18th. A
    // manual check on the 11th alerts at once and moves to the 15th. A required update comes back
    // the next day, and equal or older releases reset the day to 0.
    const Case cases[] = {
        {"equal, automatic", {kAppVersion, kAppVersion, false, false, day, in4}, V::equal, std::nullopt, 0},
        {"equal, update check",
         {kAppVersion, 0, true, true, day, 0},
         V::equal,
         AlertRequest{"Glissara\n\nUp to Date", "Version 5.0.9", {"OK"}},
         0},
        {"older, update check",
         {older, 0, true, true, day, 0},
         V::older,
         AlertRequest{"Glissara\n\nPre-Release Version", "Running:  5.0.9\nCurrent Release:  5.0.8", {"OK"}},
         0},
        {"older, manual without update check", {older, 0, true, false, day, 0}, V::older, std::nullopt, 0},
        {"newer, automatic, no reminder yet",
         {newer, older, false, false, day, 0},
         V::newer,
         optionalAlert,
         in4},
        {"newer, automatic, before the reminder day",
         {newer, older, false, false, addDays(day, 3), in4},
         V::newer,
         std::nullopt,
         in4},
        {"newer, automatic, on the reminder day",
         {newer, older, false, false, in4, in4},
         V::newer,
         optionalAlert,
         addDays(in4, 4)},
        {"newer, manual before the reminder day",
         {newer, older, true, false, nextDay(day), in4},
         V::newer,
         optionalAlert,
         addDays(day, 5)},
        {"required", {newer, newer, false, false, day, 0}, V::required, requiredAlert, nextDay(day)},
    };
    for (const auto& c : cases) {
        const auto check = UpdateCheck::evaluate(c.input);
        EXPECT_EQ(check.verdict, c.verdict) << c.name;
        EXPECT_EQ(check.alert, c.alert) << c.name;
        // Only alerts with two buttons lead to the update; those with just "OK" inform.
        EXPECT_EQ(check.alertOffersUpdate, c.alert && c.alert->buttons.size() == 2) << c.name;
        EXPECT_EQ(check.reminderDueDate, c.reminder) << c.name;
        EXPECT_EQ(check.updateAvailable, c.verdict == V::newer || c.verdict == V::required) << c.name;
        EXPECT_EQ(check.updateRequired, c.verdict == V::required) << c.name;
    }
}

TEST(UpdateCheck, ARequiredMinimumWithoutANewerReleaseStillCountsAsRequired) {
    // The release equals the running version, but the minimum is 5.1.0. The required flag follows
    // the minimum alone, while the alert needs a newer release to offer.
    const auto check = UpdateCheck::evaluate({kAppVersion, newer, false, false, day, 0});
    EXPECT_FALSE(check.updateAvailable);
    EXPECT_TRUE(check.updateRequired);
    EXPECT_FALSE(check.alert);
}
