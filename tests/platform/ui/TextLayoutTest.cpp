#include "platform/ui/TextLayout.h"
#include "platform/ui/detail/GraphicsContextImpl.h"
#include "support/Ink.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace platform;

namespace {

const std::string longText =
    "The schedule of the north rink changes every week, so look here before you go skating";

QImage drawn(const std::string& text, const Rect& rect, const TextAttributes& attributes,
             TextDrawingOptions options, QSize canvas = {400, 300}) {
    QImage image(canvas, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    GraphicsContext context({painter});
    TextLayout::drawInRect(context, text, rect, attributes, options);
    return image;
}

using support::inkBounds;
using support::isInk;

// Whether the ink lies inside the rectangle, give or take antialiasing.
bool inkInside(const QRect& ink, const Rect& rect) {
    return ink.left() >= std::floor(rect.x) - 1 && ink.top() >= std::floor(rect.y) - 1 &&
           ink.right() < std::ceil(rect.maxX()) + 1 && ink.bottom() < std::ceil(rect.maxY()) + 1;
}

TextAttributes attributes(double size = 14, std::shared_ptr<ParagraphStyle> style = nullptr) {
    TextAttributes result;
    result.font = Font::systemFont(size);
    result.foregroundColor = Color::black();
    result.paragraphStyle = std::move(style);
    return result;
}

double lineHeight(const TextAttributes& attrs) {
    return TextLayout::boundingRectWithSize("X", {}, attrs, usesLineFragmentOrigin).height;
}

} // namespace

TEST(TextLayoutTest, DrawnTextStaysInsideItsMeasuredRectangle) {
    struct Case {
        std::string text;
        double width;
        double size;
    };
    const Case cases[] = {
        {"Ice rink", 0, 14}, {longText, 150, 14}, {longText, 90, 11}, {"Open\nskate", 0, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + " in " + std::to_string(c.width));
        const TextAttributes attrs = attributes(c.size);
        const Rect measured =
            TextLayout::boundingRectWithSize(c.text, {c.width, 0}, attrs, usesLineFragmentOrigin);
        if (c.width > 0) {
            EXPECT_LE(measured.width, c.width);
        }
        const Rect placed = measured.offsetBy(20, 30);
        const QRect ink = inkBounds(drawn(c.text, {20, 30, c.width, 0}, attrs, usesLineFragmentOrigin));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_TRUE(inkInside(ink, placed))
            << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height() << " vs " << placed.x
            << "," << placed.y << " " << placed.width << "x" << placed.height;
        // The measured lines are all drawn: the ink reaches into the last one.
        EXPECT_GT(ink.bottom(), placed.maxY() - lineHeight(attrs));
    }
}

TEST(TextLayoutTest, WithoutLineFragmentOriginTheOriginIsTheBaseline) {
    const TextAttributes attrs = attributes(16);
    const Rect measured = TextLayout::boundingRectWithSize("Skate", {}, attrs, 0);
    EXPECT_LT(measured.y, 0);
    const QRect ink = inkBounds(drawn("Skate", {20, 100, 0, 0}, attrs, 0));
    EXPECT_TRUE(inkInside(ink, measured.offsetBy(20, 100)));
    // Capital letters sit on the baseline, so their ink ends just above it.
    EXPECT_NEAR(ink.bottom() + 1, 100, 1);
}

TEST(TextLayoutTest, AlignmentPlacesLinesInsideTheDrawingWidth) {
    for (TextAlignment alignment : {TextAlignment::left, TextAlignment::center, TextAlignment::right}) {
        auto style = std::make_shared<ParagraphStyle>();
        style->alignment = alignment;
        const TextAttributes attrs = attributes(14, style);
        const double width =
            TextLayout::boundingRectWithSize("Rink", {200, 0}, attrs, usesLineFragmentOrigin).width;
        const QRect ink = inkBounds(drawn("Rink", {20, 10, 200, 40}, attrs, usesLineFragmentOrigin));
        const double expected = alignment == TextAlignment::left     ? 20
                                : alignment == TextAlignment::center ? 20 + (200 - width) / 2
                                                                     : 220 - width;
        EXPECT_NEAR(ink.left(), expected, 2) << int(alignment);
        EXPECT_NEAR(ink.right() + 1, expected + width, 2) << int(alignment);
    }
}

TEST(TextLayoutTest, TruncationKeepsTheLinesThatFitAndEndsTheLastOneDifferently) {
    const TextAttributes attrs = attributes(14);
    const double line = lineHeight(attrs);
    const Size size{150, 2.5 * line};
    const TextDrawingOptions truncating = usesLineFragmentOrigin | truncatesLastVisibleLine;

    const Rect full = TextLayout::boundingRectWithSize(longText, size, attrs, usesLineFragmentOrigin);
    const Rect truncated = TextLayout::boundingRectWithSize(longText, size, attrs, truncating);
    EXPECT_GT(full.height, 3 * line);
    EXPECT_DOUBLE_EQ(truncated.height, 2 * line);
    EXPECT_LE(truncated.width, size.width);

    const Rect rect{10, 10, size.width, size.height};
    const QImage cut = drawn(longText, rect, attrs, truncating);
    const QImage whole = drawn(longText, rect, attrs, usesLineFragmentOrigin);
    EXPECT_TRUE(inkInside(inkBounds(cut), truncated.offsetBy(10, 10)));

    const auto sameRows = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < cut.width(); ++x)
                if (cut.pixel(x, y) != whole.pixel(x, y)) return false;
        return true;
    };
    const int firstEnd = 10 + int(line);
    EXPECT_TRUE(sameRows(0, firstEnd));
    EXPECT_FALSE(sameRows(firstEnd, 10 + int(2 * line)));
}

TEST(TextLayoutTest, ParagraphSpacingSeparatesParagraphs) {
    auto spaced = std::make_shared<ParagraphStyle>();
    spaced->paragraphSpacing = 6;
    const TextAttributes plain = attributes(14);
    const double line = lineHeight(plain);
    EXPECT_DOUBLE_EQ(TextLayout::boundingRectWithSize("Ice\nRink", {}, plain, usesLineFragmentOrigin).height,
                     2 * line);
    EXPECT_DOUBLE_EQ(
        TextLayout::boundingRectWithSize("Ice\nRink", {}, attributes(14, spaced), usesLineFragmentOrigin)
            .height,
        2 * line + 6);
}

TEST(TextLayoutTest, TruncatingLineBreakModeKeepsEachParagraphOnOneLine) {
    auto style = std::make_shared<ParagraphStyle>();
    style->lineBreakMode = LineBreakMode::truncatingTail;
    const TextAttributes attrs = attributes(14, style);
    const Rect measured = TextLayout::boundingRectWithSize(longText, {80, 0}, attrs, usesLineFragmentOrigin);
    EXPECT_DOUBLE_EQ(measured.height, lineHeight(attrs));
    EXPECT_LE(measured.width, 80);
    EXPECT_TRUE(inkInside(inkBounds(drawn(longText, {10, 10, 80, 0}, attrs, usesLineFragmentOrigin)),
                          measured.offsetBy(10, 10)));
}

TEST(TextLayoutTest, EmptyTextMeasuresNothing) {
    EXPECT_EQ(TextLayout::boundingRectWithSize("", {100, 100}, attributes(), usesLineFragmentOrigin), Rect());
}
