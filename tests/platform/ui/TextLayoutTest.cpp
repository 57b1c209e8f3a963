/*
 * Checks that text measures and draws alike, on images and in a PDF. Most tests measure a text,
 * draw it in black on a white image with the same attributes, and compare the bounds of the ink
 * with the measured rectangle. A width or height of 0 sets no limit, so text then breaks only at
 * its newlines. Expected values are built from other measurements, such as the height of one line,
 * rather than fixed numbers, which keeps them independent of the installed system font. The
 * tolerances cover antialiasing and the blank space at the sides of letters.
 */
#include "platform/ui/TextLayout.h"
#include "platform/ui/detail/GraphicsContextImpl.h"
#include "support/Ink.h"

#include "support/TemporaryFolder.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

using namespace platform;

namespace {

const std::string longText =
    "The schedule of the north rink changes every week, so look here before you go skating";

// The white background and the black text of attributes() are what let the ink be told apart. The
// canvas has to be larger than the text, since ink beyond it would be lost from the bounds.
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
    // QRect's right and bottom are the last column and row inside, hence the strict comparison.
    // For a rectangle from 20 to 70.3, ink may cover columns 19 to 71, one more on either side
    // than the rectangle touches.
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

// The height of one unwrapped line, the unit in which the tests below count lines.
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
    // One line without a width, two wrapped paragraphs, and a break made by a newline alone.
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
        // The measurement is relative to an origin of zero, so it is moved to where the text is
        // drawn.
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
    // The rectangle starts above the origin, because the letters rise from the baseline towards
    // smaller y.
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
        // This is the width of the word itself, not the 200 it was offered; the alignment shares
        // out the difference.
        const double width =
            TextLayout::boundingRectWithSize("Rink", {200, 0}, attrs, usesLineFragmentOrigin).width;
        const QRect ink = inkBounds(drawn("Rink", {20, 10, 200, 40}, attrs, usesLineFragmentOrigin));
        // For a word 30 wide in the span from 20 to 220, the left edge is expected at 20, 105 or
        // 190.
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
    // Room for two and a half lines: two fit whole, and the third has to go when truncating.
    const Size size{150, 2.5 * line};
    const TextDrawingOptions truncating = usesLineFragmentOrigin | truncatesLastVisibleLine;

    const Rect full = TextLayout::boundingRectWithSize(longText, size, attrs, usesLineFragmentOrigin);
    const Rect truncated = TextLayout::boundingRectWithSize(longText, size, attrs, truncating);
    // Without the truncating option the height does not limit the text, so all its lines are
    // measured.
    EXPECT_GT(full.height, 3 * line);
    EXPECT_DOUBLE_EQ(truncated.height, 2 * line);
    EXPECT_LE(truncated.width, size.width);

    const Rect rect{10, 10, size.width, size.height};
    const QImage cut = drawn(longText, rect, attrs, truncating);
    const QImage whole = drawn(longText, rect, attrs, usesLineFragmentOrigin);
    EXPECT_TRUE(inkInside(inkBounds(cut), truncated.offsetBy(10, 10)));

    // Compares whole pixel rows from top up to, but not including, bottom.
    const auto sameRows = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < cut.width(); ++x)
                if (cut.pixel(x, y) != whole.pixel(x, y)) return false;
        return true;
    };
    // Rounding down keeps the first range from reaching into the second line. The first line must
    // match exactly, while the second must differ, as it ends in the truncation. The second range
    // stops before the third line, which would differ in any case because only the whole drawing
    // has it.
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
    // The spacing is added once, between the two paragraphs. Adding it after the last one too
    // would give 2 * line + 12.
    EXPECT_DOUBLE_EQ(
        TextLayout::boundingRectWithSize("Ice\nRink", {}, attributes(14, spaced), usesLineFragmentOrigin)
            .height,
        2 * line + 6);
}

TEST(TextLayoutTest, TruncatingLineBreakModeKeepsEachParagraphOnOneLine) {
    auto style = std::make_shared<ParagraphStyle>();
    style->lineBreakMode = LineBreakMode::truncatingTail;
    const TextAttributes attrs = attributes(14, style);
    // The mode alone does this, without the truncating option: the text is far wider than 80 but
    // takes one line instead of wrapping.
    const Rect measured = TextLayout::boundingRectWithSize(longText, {80, 0}, attrs, usesLineFragmentOrigin);
    EXPECT_DOUBLE_EQ(measured.height, lineHeight(attrs));
    EXPECT_LE(measured.width, 80);
    EXPECT_TRUE(inkInside(inkBounds(drawn(longText, {10, 10, 80, 0}, attrs, usesLineFragmentOrigin)),
                          measured.offsetBy(10, 10)));
}

TEST(TextLayoutTest, EmptyTextMeasuresNothing) {
    // The result is a zero rectangle, without even the height of an empty line.
    EXPECT_EQ(TextLayout::boundingRectWithSize("", {100, 100}, attributes(), usesLineFragmentOrigin), Rect());
}

namespace {

const std::string sample = "Public skating on the north rink";

// The ink's columns within [from, to) of the image.
std::pair<int, int> inkColumns(const QImage& image, int from, int to) {
    // Starting values for a range without ink: left stays at its end and right just before its
    // start, so right < left tells that nothing was found. Otherwise both are columns with ink,
    // ends included.
    int left = to, right = from - 1;
    for (int x = from; x < to; ++x)
        for (int y = 0; y < image.height(); ++y)
            if (isInk(image, x, y)) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return {left, right};
}

QImage drawnAtPoint(const std::string& text, Point point, const TextAttributes& attrs) {
    QImage image(400, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    GraphicsContext context({painter});
    TextLayout::drawAtPoint(context, text, point, attrs);
    return image;
}

} // namespace

TEST(TextLayoutTest, FractionalSizesMeasureInProportionToTheSize) {
    const double sizes[] = {6.75, 7, 9, 9.5, 10, 13.5};
    // The size 10 serves as the scale: 13.5 must measure 1.35 times as wide, within 0.2 percent.
    // Rounding 9.5 to 10 would be off by more than 5 percent.
    const double perPoint = TextLayout::sizeWithAttributes(sample, attributes(10)).width / 10;
    double previous = 0;
    for (const double size : sizes) {
        const Size measured = TextLayout::sizeWithAttributes(sample, attributes(size));
        EXPECT_NEAR(measured.width, perPoint * size, perPoint * size * 0.002) << size;
        // The sizes ascend, so two sizes falling together on one font size would fail here.
        EXPECT_GT(measured.width, previous + 1) << size;
        previous = measured.width;
    }
}

TEST(TextLayoutTest, FractionalSizesDrawAsWideAsTheyMeasure) {
    int previous = 0;
    for (const double size : {9.0, 9.5, 10.0}) {
        const TextAttributes attrs = attributes(size);
        const QRect ink = inkBounds(drawnAtPoint(sample, {10, 10}, attrs));
        const double measured = TextLayout::sizeWithAttributes(sample, attrs).width;
        // The ink leaves out the side bearings of the first and last letters.
        EXPECT_NEAR(ink.width(), measured, 2.5) << size;
        // If 9.5 were drawn as 9 or 10, two neighbouring widths would be equal and this would
        // fail.
        EXPECT_GT(ink.width(), previous + 4) << size;
        previous = ink.width();
    }
}

TEST(TextLayoutTest, DrawAtPointPutsTheTopLeftOfTheLineThere) {
    const TextAttributes attrs = attributes(20);
    // Fractions in both directions, so the bounds below round down where a partly covered column
    // may hold ink.
    const Point point{30.5, 40.25};
    const Size size = TextLayout::sizeWithAttributes("Hall", attrs);
    const QRect ink = inkBounds(drawnAtPoint("Hall", point, attrs));
    EXPECT_GE(ink.left(), std::floor(point.x));
    EXPECT_LE(ink.left(), point.x + 3);
    // Capitals start below the line's top (by the leading and the space above them).
    EXPECT_GT(ink.top(), point.y);
    EXPECT_LT(ink.top(), point.y + size.height / 3);
    EXPECT_LE(ink.bottom(), point.y + size.height);
    EXPECT_LE(ink.right(), point.x + size.width + 1);
}

TEST(TextLayoutTest, SizeWithAttributesIsTheUnwrappedLines) {
    const TextAttributes attrs = attributes(12);
    const Size one = TextLayout::sizeWithAttributes("Rink", attrs);
    const Size two = TextLayout::sizeWithAttributes("Rink\nNorth rink", attrs);
    EXPECT_DOUBLE_EQ(one.height, lineHeight(attrs));
    EXPECT_DOUBLE_EQ(two.height, 2 * lineHeight(attrs));
    // The width is that of the widest line, here the second.
    EXPECT_DOUBLE_EQ(two.width, TextLayout::sizeWithAttributes("North rink", attrs).width);
    EXPECT_DOUBLE_EQ(TextLayout::sizeWithAttributes(longText, attrs).width,
                     TextLayout::boundingRectWithSize(longText, {}, attrs, usesLineFragmentOrigin).width);
}

TEST(TextLayoutTest, TabStopsPlaceTheColumns) {
    auto style = std::make_shared<ParagraphStyle>();
    // The stops are measured from the drawing point, so with x = 10 they lie at columns 70, 85 and
    // 285.
    style->tabStops = {{TextAlignment::right, 60}, {TextAlignment::left, 75}, {TextAlignment::left, 275}};
    const double x = 10;
    const QImage image = drawnAtPoint("\t12:30\tNorth\tOpen", {x, 10}, attributes(12, style));
    // The image is split between the stops, at columns 77 and 280, so that each range holds the
    // ink of one word.
    const auto [timeLeft, timeRight] = inkColumns(image, 0, int(x + 67));
    const auto [nameLeft, nameRight] = inkColumns(image, int(x + 67), int(x + 270));
    const auto [lastLeft, lastRight] = inkColumns(image, int(x + 270), image.width());
    // Right-aligned: the time after the first tab ends at its stop; the others start at theirs.
    EXPECT_NEAR(timeRight, x + 60, 2);
    EXPECT_LT(timeLeft, x + 40);
    EXPECT_NEAR(nameLeft, x + 75, 2);
    // The name ends well before the third stop, so it is the tab that puts the last word at 275,
    // not the length of the text before it.
    EXPECT_LT(nameRight, x + 150);
    EXPECT_NEAR(lastLeft, x + 275, 2);
    // Also fails when the last range is blank, since inkColumns then returns a right below its
    // left.
    EXPECT_GT(lastRight, lastLeft);
}

TEST(TextLayoutTest, FractionalSizesPrintAsWideAsTheyMeasure) {
    const support::TemporaryFolder folder;
    const QString file = QString::fromStdString((folder.path() / "sizes.pdf").string());
    const double sizes[] = {9, 9.5, 10};
    {
        // The inner block ends the painter and then the writer, so the file is complete before it
        // is loaded below.
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // One unit one point, as the print path sets up its painter.
        writer.setResolution(72);
        QPainter painter(&writer);
        GraphicsContext context({painter});
        for (int i = 0; i < 3; ++i)
            TextLayout::drawAtPoint(context, sample, {40, 40 + 30.0 * i}, attributes(sizes[i]));
    }
    QPdfDocument document;
    ASSERT_EQ(document.load(file), QPdfDocument::Error::None);
    const QString text = document.getAllText(0).text();
    const QString wanted = QString::fromStdString(sample);
    double previous = 0;
    // The same sentence stands in the page three times. Searching on from the end of the previous
    // match finds the next size, as long as the text comes back in the order it was drawn.
    qsizetype from = 0;
    for (const double size : sizes) {
        const qsizetype start = text.indexOf(wanted, from);
        ASSERT_GE(start, 0) << size;
        from = start + wanted.size();
        const QRectF printed =
            document.getSelectionAtIndex(0, int(start), int(wanted.size())).boundingRectangle();
        const double measured = TextLayout::sizeWithAttributes(sample, attributes(size)).width;
        // The 2 percent allowed here is still less than the step between two sizes, which is more
        // than 5 percent.
        EXPECT_NEAR(printed.width(), measured, measured * 0.02) << size;
        EXPECT_GT(printed.width(), previous + 4) << size;
        previous = printed.width();
    }
}
