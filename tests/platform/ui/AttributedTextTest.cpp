/*
 * Tests styled text at three levels: how it splits into runs and paragraphs, how large it
 * measures, and where its pixels land. The helpers build attributes, measure a text, or draw it on
 * a white image. The drawing tests give one run red letters so that its position can be told apart
 * from the black ones. Expected positions come from measuring the parts separately, not from fixed
 * font widths, so they hold for whichever system font is in use.
 */
#include "platform/ui/AttributedString.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/detail/GraphicsContextImpl.h"
#include "support/Ink.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace platform;
using support::inkBounds;

namespace {

// Without a style the paragraph style pointer is null, which the tests use for plain text.
TextAttributes attributes(double size, Color color = Color::black(),
                          std::shared_ptr<ParagraphStyle> style = {}) {
    return {Font::systemFont(size), color, std::move(style)};
}

std::shared_ptr<ParagraphStyle> aligned(TextAlignment alignment) {
    auto style = std::make_shared<ParagraphStyle>();
    style->alignment = alignment;
    return style;
}

// With the default size the text is not wrapped, so a single paragraph measures as one full line.
Rect measured(const AttributedString& text, Size size = {},
              TextDrawingOptions options = usesLineFragmentOrigin) {
    return TextLayout::boundingRectWithSize(text, size, options);
}

// Several tests pass a rectangle of height 0 and still expect ink: that height does not clip the
// text. The canvas is 400 by 200, so text has to fit in it to be found.
QImage drawn(const AttributedString& text, const Rect& rect,
             TextDrawingOptions options = usesLineFragmentOrigin) {
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    GraphicsContext context({painter});
    TextLayout::drawInRect(context, text, rect, options);
    return image;
}

// The ink of pixels that are mostly red.
QRect redInk(const QImage& image) {
    // Starts as a null rectangle and grows by one pixel at a time, so a null result means that no
    // red was found. Its right and bottom are the last red column and row, not one past them.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The limits are loose so that the blended pixels at the edges of red letters count
            // too, while black and white do not.
            if (c.red() > 180 && c.green() < 120 && c.blue() < 120) bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

TEST(AttributedTextTest, RunsOfDifferentFontsStandOnOneLineAsWideAsTheirParts) {
    AttributedString text("Rink ", attributes(12));
    text.append("Arena", attributes(24));
    const Rect both = measured(text);
    const Rect small = measured(AttributedString("Rink ", attributes(12)));
    const Rect large = measured(AttributedString("Arena", attributes(24)));
    EXPECT_NEAR(both.width, small.width + large.width, 1);
    // The larger font sets the height of the line; the heights are not added.
    EXPECT_NEAR(both.height, large.height, 1);
    EXPECT_EQ(text.string(), "Rink Arena");
}

TEST(AttributedTextTest, EachRunIsDrawnInItsColour) {
    AttributedString text("Closed ", attributes(20));
    // This run carries a link as well, and must still be drawn in the red it was given.
    text.append("today", attributes(20, Color(1, 0, 0)), "https://rinks.example.org/notices");
    const QImage image = drawn(text, {10, 10, 380, 0});
    const QRect red = redInk(image);
    const QRect all = inkBounds(image);
    ASSERT_FALSE(red.isNull());
    // The text starts at 10, so the red begins at 10 plus the width of "Closed ". The tolerance of
    // 2 covers the gap before the first letter's ink.
    EXPECT_NEAR(red.left(), 10 + measured(AttributedString("Closed ", attributes(20))).width, 2);
    EXPECT_NEAR(red.right(), all.right(), 1);
    // Black ink must start well before the red, which shows that the first run kept its own
    // colour.
    EXPECT_LT(all.left(), red.left() - 40);
}

TEST(AttributedTextTest, EachParagraphTakesTheStyleOfTheRunItStartsIn) {
    AttributedString left("Weekly\n", attributes(16, Color::black(), aligned(TextAlignment::left)));
    AttributedString right("Daily", attributes(16, Color(1, 0, 0), aligned(TextAlignment::right)));
    // Appending a whole attributed string keeps its attributes, so the second paragraph stays
    // right aligned and red.
    left.append(right);
    const QImage image = drawn(left, {0, 0, 400, 0});
    const QRect red = redInk(image);
    // The rectangle is 400 wide, so its last column is 399.
    EXPECT_NEAR(red.right(), 399, 2);
    // Cuts the image off above the first red row, leaving only the left aligned paragraph to
    // measure.
    const QRect black = inkBounds(image.copy(0, 0, 400, red.top()));
    EXPECT_LT(black.left(), 3);
    EXPECT_GT(red.top(), black.bottom());
}

TEST(AttributedTextTest, TheLastVisibleLineOfSeveralRunsEndsInAnEllipsisInsideTheRectangle) {
    AttributedString text("Open skating all afternoon on the ", attributes(14));
    text.append("north rink", attributes(14, Color(1, 0, 0)));
    text.append("\nSecond paragraph", attributes(14));
    // The height of one line in this font, used to make a rectangle with room for exactly one
    // line. The first paragraph is too wide for it, and the second has no line left.
    const double line = measured(AttributedString("X", attributes(14))).height;
    const Rect rect{10, 10, 150, line};
    const TextDrawingOptions options = usesLineFragmentOrigin | truncatesLastVisibleLine;
    const Rect fitted = measured(text, rect.size(), options);
    EXPECT_LE(fitted.width, 150);
    EXPECT_NEAR(fitted.height, line, 0.01);
    const QRect ink = inkBounds(drawn(text, rect, options));
    // The rectangle spans 10 to 160, and one more pixel is allowed for smoothed edges.
    EXPECT_LE(ink.right(), 161);
    EXPECT_LT(ink.bottom(), 10 + line + 1);
}

TEST(AttributedTextTest, AParagraphStartsInTheRunOfItsFirstCharacter) {
    using Runs = std::vector<std::pair<std::string, double>>;
    struct Case {
        Runs runs;
        // Each paragraph's text and the font size of the run it starts in.
        Runs paragraphs;
    };
    // The newline belongs to neither paragraph. A text that ends in one has a last empty paragraph
    // with the attributes of the run before it, while a text without runs has no paragraphs. In
    // the fourth case the paragraph "ab" takes size 10 from "a" although "b" has size 20, and "c"
    // takes 20 because it starts inside that run.
    for (const Case& c :
         {Case{{{"a\n", 10}, {"b", 20}}, {{"a", 10}, {"b", 20}}}, Case{{{"a\n", 10}}, {{"a", 10}, {"", 10}}},
          Case{{{"\n", 10}, {"b", 20}}, {{"", 10}, {"b", 20}}},
          Case{{{"a", 10}, {"b\nc", 20}}, {{"ab", 10}, {"c", 20}}}, Case{{}, {}}}) {
        AttributedString text;
        for (const auto& [piece, size] : c.runs)
            text.append(piece, attributes(size));
        Runs paragraphs;
        for (const AttributedString::Paragraph& paragraph : text.paragraphs()) {
            // A paragraph can hold pieces of several runs, so they are joined before comparing.
            std::string joined;
            for (const AttributedString::Run& run : paragraph.runs)
                joined += run.text;
            paragraphs.emplace_back(joined, paragraph.attributes.font.pointSize());
        }
        EXPECT_EQ(paragraphs, c.paragraphs) << text.string();
    }
}

TEST(AttributedTextTest, EqualTextsHaveTheSameRunsAndLinks) {
    const auto style = aligned(TextAlignment::center);
    // Builds the same two-run text each time, sharing one style object, so that only the colour or
    // link of the second run can differ.
    const auto make = [&](Color color, std::string link) {
        AttributedString text("Northside", attributes(24, Color::black(), style));
        text.append("\nMain Rink Schedule", attributes(20, color), std::move(link));
        return text;
    };
    EXPECT_EQ(make(Color::black(), ""), make(Color::black(), ""));
    EXPECT_NE(make(Color::black(), ""), make(Color(1, 0, 0), ""));
    EXPECT_NE(make(Color::black(), ""), make(Color::black(), "https://rinks.example.org"));
    // The same first run alone is not equal, so the number of runs counts too.
    EXPECT_NE(make(Color::black(), ""), AttributedString("Northside", attributes(24, Color::black(), style)));
    AttributedString empty;
    // Appending an empty piece adds nothing, and the text still reports itself as empty.
    empty.append("", attributes(12));
    EXPECT_TRUE(empty.empty());
}

} // namespace
