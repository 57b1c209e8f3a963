/*
 * Checks how notices are stacked into bands, which band a height falls into, and how the date line
 * reads. The expected heights are built from measured texts and not fixed numbers, so the tests do
 * not depend on the font's metrics.
 */
#include "mainwindow/NoticesLayout.h"

#include "platform/ui/TextLayout.h"
#include "sync/records/Notice.h"

#include <gtest/gtest.h>

namespace {

// Measures at a width of 400, the same the band cases pass, so that lines would wrap alike in
// both.
double heightOf(const std::string& text, const platform::TextAttributes& attributes) {
    return platform::TextLayout::boundingRectWithSize(text, {400, 0}, attributes,
                                                      platform::usesLineFragmentOrigin)
        .height;
}

std::shared_ptr<const Notice> notice(std::string summary, std::string detail, DayCode date = 0) {
    return std::make_shared<const Notice>(1, date, std::move(summary), std::move(detail));
}

TEST(NoticesLayout, BandsHoldMarginsTextsAndDateLine) {
    const double summary = heightOf("Rink closed", noticeSummaryAttributes());
    const double detail = heightOf("For repairs.", noticeDetailAttributes());
    // A notice without a date still has its date line, measured here with no date after the word.
    const double date = heightOf("Posted ", noticeDateAttributes());
    const double dated = heightOf("Posted 3/7/24", noticeDateAttributes());
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<const Notice>> notices;
        std::vector<double> offsets;
    };
    // A band is 20 plus its date line, and each text that is present adds its height and 6: one
    // text gives 26, two give 32. Offsets add up, so the second of two bands ends at 26 + 20 = 46
    // plus the texts.
    const Case cases[] = {
        {"none", {}, {0}},
        {"summary only", {notice("Rink closed", "")}, {0, 26 + summary + date}},
        {"detail only", {notice("", "For repairs.")}, {0, 26 + detail + date}},
        {"neither", {notice("", "")}, {0, 20 + date}},
        {"both, dated",
         {notice("Rink closed", "For repairs.", makeDayCode(2024, 3, 7))},
         {0, 32 + summary + detail + dated}},
        {"two",
         {notice("Rink closed", ""), notice("", "")},
         {0, 26 + summary + date, 46 + summary + 2 * date}},
    };
    for (const Case& c : cases) {
        const std::vector<double> offsets = noticeBandOffsets(c.notices, 400);
        // There is one offset more than there are notices, the last being the bottom edge. The
        // loop indexes both lists, so unequal sizes must stop here.
        ASSERT_EQ(offsets.size(), c.offsets.size()) << c.name;
        for (std::size_t i = 0; i < offsets.size(); ++i)
            EXPECT_DOUBLE_EQ(offsets[i], c.offsets[i]) << c.name << " entry " << i;
    }
}

TEST(NoticesLayout, WrappedTextsMakeTallerBands) {
    const std::string long_(400, 'x');
    const auto wide = noticeBandOffsets({notice(long_, "")}, 2000);
    const auto narrow = noticeBandOffsets({notice(long_, "")}, 200);
    // With a single notice, entry 1 is the height of its band.
    EXPECT_GT(narrow[1], wide[1]);
}

TEST(NoticesLayout, BandSearchIncludesEdgesAndFailsOutside) {
    // Four offsets bound three bands: 0 to 50, 50 to 120 and 120 to 121.
    const std::vector<double> offsets{0, 50, 120, 121};
    struct Case {
        double y;
        std::optional<std::size_t> band;
    };
    // An edge shared by two bands goes to the upper one, so 120 is in band 1. The outer edges 0
    // and 121 count as inside.
    const Case cases[] = {{-1, std::nullopt}, {0, 0},   {25, 0},  {49, 0},
                          {50.5, 1},          {120, 1}, {121, 2}, {121.5, std::nullopt},
                          {500, std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(noticeBandAt(offsets, c.y), c.band) << "y " << c.y;
    // A lone offset is what an empty list of notices yields: an edge, but no band.
    EXPECT_EQ(noticeBandAt({0}, 0), std::nullopt);
    EXPECT_EQ(noticeBandAt({}, 0), std::nullopt);
}

TEST(NoticesLayout, DateLine) {
    EXPECT_EQ(noticeDateLine(makeDayCode(2024, 3, 7)), "Posted 3/7/24");
    EXPECT_EQ(noticeDateLine(0), "Posted ");
}

} // namespace
