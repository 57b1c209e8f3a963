/*
 * Checks a label's drawn text and its size against measurements made with TextLayout. The fixture
 * creates labels with fixed colours and offers a text width for the expected positions. The tests
 * take the bounds of the ink in a label's picture, or its size, and compare them with those
 * measurements for alignment, wrapping and fitting.
 */
#include "platform/ui/Label.h"
#include "platform/ui/TextLayout.h"
#include "support/ControlWindow.h"
#include "support/Ink.h"

#include <cmath>

using namespace platform;
using support::inkBounds;

namespace {

class LabelTest : public support::ControlWindow {
protected:
    // Explicit colours keep the pictures independent of the appearance's defaults.
    std::shared_ptr<Label> label(const std::string& text, const Rect& frame = {10, 10, 300, 60}) {
        auto result = add(std::make_shared<Label>(frame, text));
        result->setTextColor(Color::black());
        result->setBackgroundColor(Color::white());
        return result;
    }
    static double width(const std::string& text, const Font& font) {
        return TextLayout::boundingRectWithSize(text, {}, {font, Color::black(), {}}, usesLineFragmentOrigin)
            .width;
    }
};

TEST_F(LabelTest, TheTextStandsInsideTheInsetOnTheSideOfItsAlignment) {
    auto time = label("2:05 pm");
    const double textWidth = width("2:05 pm", time->font());
    struct Case {
        TextAlignment alignment;
        double left;
    };
    // Left and right keep the inset from their edge, while centring shares the 300 evenly: a text
    // 60 wide would start at 120.
    for (const Case& c : {Case{TextAlignment::left, Label::horizontalInset},
                          Case{TextAlignment::right, 300 - Label::horizontalInset - textWidth},
                          Case{TextAlignment::center, (300 - textWidth) / 2}}) {
        time->setAlignment(c.alignment);
        const QRect ink = inkBounds(picture(*time));
        // Glyphs seldom fill their measured width exactly, hence the tolerance of 2.
        EXPECT_NEAR(ink.left(), c.left, 2) << int(c.alignment);
        // QRect's right is the last pixel inside, so 1 is added to get the edge.
        EXPECT_NEAR(ink.right() + 1, c.left + textWidth, 2) << int(c.alignment);
        EXPECT_LT(ink.top(), 6);
    }
}

TEST_F(LabelTest, ALongTextWrapsIntoTheLinesThatFitAndTheBackgroundFillsTheLabel) {
    // Two line breaks make three lines, which the height of 3 * line below relies on.
    const std::string address = "Northside Arena\n1200 Lakeshore Road\nMillbrook, ON  K0L 2H0";
    auto info = label(address, {10, 10, 300, 200});
    info->setBackgroundColor(Color(0, 0, 1));
    const QImage drawn = picture(*info);
    // The last pixel of the 300 by 200 label, where the text does not reach.
    EXPECT_EQ(drawn.pixel(299, 199), qRgb(0, 0, 255));
    const double line =
        TextLayout::boundingRectWithSize("X", {}, {info->font(), Color::black(), {}}, usesLineFragmentOrigin)
            .height;
    EXPECT_NEAR(info->intrinsicContentSize().height, std::ceil(3 * line), 1);

    // Two lines' height shows two lines.
    info->setFrameSize({300, std::ceil(2 * line)});
    info->setBackgroundColor(Color::white());
    const QRect ink = inkBounds(picture(*info));
    // Ink well below the first line shows that the second is drawn; none past two lines shows that
    // the third is not.
    EXPECT_GT(ink.bottom(), line + 4);
    EXPECT_LT(ink.bottom(), 2 * line);
}

TEST_F(LabelTest, SizeToFitFollowsTheTextAndTheFont) {
    auto date = label("Sunday, 14 December 2025");
    date->sizeToFit();
    const Size regular = date->frame().size();
    // The text width is rounded up to whole pixels before the inset is added on both sides.
    EXPECT_EQ(regular.width,
              std::ceil(width("Sunday, 14 December 2025", date->font())) + 2 * Label::horizontalInset);
    date->setFont(Font::systemFont(26));
    date->sizeToFit();
    // The horizontal inset does not grow with the font, so the check is a lower bound and not an
    // exact ratio.
    EXPECT_GT(date->frame().width, regular.width * 1.8);
    EXPECT_GT(date->frame().height, regular.height * 1.8);
    EXPECT_EQ(date->stringValue(), "Sunday, 14 December 2025");
}

} // namespace
