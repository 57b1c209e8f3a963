/*
 * Lays out attributed text with QTextLayout, then either measures it or paints it. Both uses go
 * through compose, which turns the paragraphs into Qt strings with format ranges, gives each its
 * own layout and stacks the resulting lines by y. Lengths are magnified on the way in and divided
 * again on the way out, so everything between is in magnified pixels. A Composition owns its
 * layouts, and its placed lines only point into them, so it must outlive any line taken from it.
 */
#include "platform/ui/TextLayout.h"

#include "platform/ui/AttributedString.h"
#include "platform/ui/detail/GraphicsContextImpl.h"
#include "platform/ui/detail/QtConversions.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

namespace {

// A width for lines that must not wrap.
constexpr double unlimited = 1e7;
// A single character, which is why formatsFrom needs to lengthen the last format by just one.
const QString ellipsis = QStringLiteral("\u2026");

using Formats = QList<QTextLayout::FormatRange>;

// One paragraph of the text with the formats of its runs; its font and style are those of the
// run in which it starts.
struct Paragraph {
    QString text;
    // Ranges index into text, so any change to the text has to adjust them as well.
    Formats formats;
    QFont font;
    ParagraphStyle style;
};

// Each line sits at the origin of its layout and is drawn at its own y: Qt
// keeps line positions in fixed point, which would round the spacing.
struct PlacedLine {
    // Owned by the Composition that holds this line.
    const QTextLayout* layout;
    int index;
    TextAlignment alignment;
    double y;
};

// Points to the magnified pixels that text is laid out in, and back.
double magnified(double points) {
    return clampedLength(points) * textMagnification;
}
double inPoints(double pixels) {
    return pixels / textMagnification;
}

// The laid-out lines of a text, each positioned from the block's top-left, in magnified pixels.
struct Composition {
    // Held by pointer because placed lines and callers keep layout addresses, which must survive
    // the growth of the vector.
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<PlacedLine> lines;
    double width = 0;
    double height = 0;
    // Distance from the top of the block to its first baseline, needed when the caller's origin is
    // that baseline.
    double firstAscent = 0;
    // Set as soon as one paragraph asks for clipping; the drawing then clips the whole block, not
    // that paragraph alone.
    bool clips = false;

    QTextLine line(const PlacedLine& placed) const { return placed.layout->lineAt(placed.index); }
};

// Paragraphs in the other modes stay on one line, to be cut by truncateParagraph or clipped when
// drawn.
bool wraps(LineBreakMode mode) {
    return mode == LineBreakMode::wordWrapping || mode == LineBreakMode::charWrapping;
}

QTextCharFormat charFormat(const AttributedString::Run& run, Appearance::Name appearance) {
    QTextCharFormat format;
    format.setFont(toQtMagnified(run.attributes.font));
    format.setForeground(toQt(run.attributes.foregroundColor, appearance));
    return format;
}

// The paragraphs with the formats of their runs; a carriage return that ends one is dropped.
std::vector<Paragraph> paragraphsOf(const AttributedString& text, Appearance::Name appearance) {
    std::vector<Paragraph> result;
    for (const AttributedString::Paragraph& source : text.paragraphs()) {
        const TextAttributes& first = source.attributes;
        // The reference holds only until the next emplace_back, so it is not kept beyond this pass
        // of the loop.
        Paragraph& paragraph =
            result.emplace_back(Paragraph{{},
                                          {},
                                          toQtMagnified(first.font),
                                          first.paragraphStyle ? *first.paragraphStyle : ParagraphStyle{}});
        for (const AttributedString::Run& run : source.runs) {
            const QString piece = toQt(run.text);
            // The range starts at the text's length so far, so it must be added before the piece
            // is. Runs "ab" and "cde" give start 0, length 2 and start 2, length 3.
            paragraph.formats.append(
                {int(paragraph.text.size()), int(piece.size()), charFormat(run, appearance)});
            paragraph.text += piece;
        }
        if (paragraph.text.endsWith(QLatin1Char('\r'))) {
            paragraph.text.chop(1);
            QTextLayout::FormatRange& last = paragraph.formats.back();
            // A run that held nothing but the carriage return would leave an empty range, so it
            // goes: "ab" followed by "\r" keeps only the range of "ab".
            if (--last.length == 0) paragraph.formats.pop_back();
        }
    }
    return result;
}

// The formats of the text from `start` on, moved to begin at 0; the last one also covers what
// follows its end (an ellipsis).
Formats formatsFrom(const Formats& formats, int start) {
    Formats result;
    for (QTextLayout::FormatRange range : formats) {
        const int end = range.start + range.length;
        // Ranges that end at or before the start belong to earlier lines.
        if (end <= start) continue;
        range.start = std::max(range.start, start) - start;
        // Uses the start already moved by the line above. For ranges 0 to 4 and 4 to 10 with start
        // 6, the first is skipped and the second becomes start 0, length 10 - 6 - 0 = 4, then 5
        // with the ellipsis.
        range.length = end - start - range.start;
        result.append(range);
    }
    // With no range left, as for an empty paragraph, the ellipsis falls back to the layout's own
    // font.
    if (!result.isEmpty()) result.back().length += 1;
    return result;
}

// A paragraph of one run is cut at its head, middle or tail to fit a single line.
void truncateParagraph(Paragraph& paragraph, double width) {
    // elidedText measures with one font, so a paragraph of several runs is left whole. A width of
    // 0 or less means there is nothing to fit.
    if (width <= 0 || paragraph.formats.size() > 1) return;
    Qt::TextElideMode mode;
    switch (paragraph.style.lineBreakMode) {
    case LineBreakMode::truncatingHead:
        mode = Qt::ElideLeft;
        break;
    case LineBreakMode::truncatingTail:
        mode = Qt::ElideRight;
        break;
    case LineBreakMode::truncatingMiddle:
        mode = Qt::ElideMiddle;
        break;
    default:
        return;
    }
    paragraph.text = QFontMetricsF(paragraph.font).elidedText(paragraph.text, mode, width);
    // The single range must match the new text, ellipsis included: 20 characters cut to 7 and an
    // ellipsis give length 8.
    if (!paragraph.formats.isEmpty()) paragraph.formats.front().length = int(paragraph.text.size());
}

// Only prepares the layout; the caller still has to create its lines between beginLayout and
// endLayout. The returned reference stays valid as long as the composition does.
QTextLayout& addLayout(Composition& composition, const QString& text, const Formats& formats,
                       const QFont& font, bool wrap, const ParagraphStyle& style) {
    const LineBreakMode mode = style.lineBreakMode;
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    QList<QTextOption::Tab> tabs;
    for (const TextTab& tab : style.tabStops)
        tabs.append(QTextOption::Tab(magnified(tab.location), toQtTabType(tab.alignment)));
    option.setTabs(tabs);
    // Applies to tabs beyond the last explicit stop. Like the stops, it is magnified to match the
    // font.
    option.setTabStopDistance(magnified(ParagraphStyle::defaultTabInterval));
    // Word wrapping still breaks inside a word that is wider than a whole line, so no wrapped line
    // has to run past the width for lack of a space.
    option.setWrapMode(!wrap                                 ? QTextOption::NoWrap
                       : mode == LineBreakMode::charWrapping ? QTextOption::WrapAnywhere
                                                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    layout->setFormats(formats);
    composition.layouts.push_back(std::move(layout));
    return *composition.layouts.back();
}

// Lays the text out as one line.
QTextLayout& addSingleLine(Composition& composition, const QString& text, const Formats& formats,
                           const Paragraph& paragraph) {
    QTextLayout& layout = addLayout(composition, text, formats, paragraph.font, false, paragraph.style);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The wide limit lets naturalTextWidth report the full length of the text, which
    // truncateLastLine relies on when it measures candidates.
    line.setLineWidth(unlimited);
    // Makes height() include the leading. compose sets the same, so a replaced line is measured
    // like the others.
    line.setLeadingIncluded(true);
    layout.endLayout();
    return layout;
}

// Replaces the last line by the rest of its paragraph, cut to the width with an ellipsis.
void truncateLastLine(Composition& composition, const Paragraph& paragraph, double width,
                      bool endsParagraph) {
    // A copy, because the entry is overwritten at the end while its alignment and y are still
    // needed. The composition must have at least one line, and the paragraph must be the one that
    // line came from.
    const PlacedLine last = composition.lines.back();
    const QTextLine line = composition.line(last);
    const int start = line.textStart();
    const Formats formats = formatsFrom(paragraph.formats, start);
    // Runs to the end of the paragraph, not of the line, so words that wrapped onto lines that did
    // not fit can fill the remaining width.
    QString rest = last.layout->text().mid(start);
    // The line is complete in itself, but later paragraphs were dropped, so it gets an ellipsis
    // even if it fits.
    if (endsParagraph) rest += ellipsis;
    const double limit = width > 0 ? width : unlimited;
    const auto widthOf = [&](const QString& text) {
        // A throwaway composition, so that measuring adds nothing to the real one.
        Composition probe;
        return addSingleLine(probe, text, formats, paragraph).lineAt(0).naturalTextWidth();
    };
    QString shown = rest;
    if (widthOf(rest) > limit) {
        // Has to outlive the line below, which reads from its layout.
        Composition probe;
        const QTextLine whole = addSingleLine(probe, rest, formats, paragraph).lineAt(0);
        // Start where the line reaches the limit and give up characters until the ellipsis fits.
        for (int cut = whole.xToCursor(limit, QTextLine::CursorBetweenCharacters); cut >= 0; --cut) {
            // The ellipsis takes the place of the first dropped character and so its format. If
            // the limit falls after 14 characters, 14 and the ellipsis are tried, then 13, and so
            // on.
            shown = rest.left(cut) + ellipsis;
            // At cut 0 the ellipsis stands alone and is accepted even if it is wider than the
            // limit.
            if (cut == 0 || widthOf(shown) <= limit) break;
        }
    }
    // The former layout stays in the composition, since earlier lines may still point to it; only
    // the last entry moves to the new one.
    composition.lines.back() = {&addSingleLine(composition, shown, formats, paragraph), 0, last.alignment,
                                last.y};
}

// Lays the text out within the size (in points), its colours in the appearance.
Composition compose(const AttributedString& text, Size pointSize, TextDrawingOptions options,
                    Appearance::Name appearance = Appearance::current()) {
    Composition composition;
    const Size size{magnified(pointSize.width), magnified(pointSize.height)};
    std::vector<Paragraph> paragraphs = paragraphsOf(text, appearance);
    // Leaves lines empty, which drawInRect checks for. Otherwise there is at least one line, since
    // Qt makes one even for an empty paragraph.
    if (paragraphs.empty()) return composition;
    const bool fragments = options & usesLineFragmentOrigin;
    const bool limitHeight = fragments && (options & truncatesLastVisibleLine) && size.height > 0;

    double y = 0;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        Paragraph& paragraph = paragraphs[p];
        const LineBreakMode mode = paragraph.style.lineBreakMode;
        const bool wrap = fragments && size.width > 0 && wraps(mode);
        composition.clips = composition.clips || mode == LineBreakMode::clipping;
        // Must come before addLayout, which hands the text and formats over to the layout.
        truncateParagraph(paragraph, size.width);
        QTextLayout& layout =
            addLayout(composition, paragraph.text, paragraph.formats, paragraph.font, wrap, paragraph.style);
        bool full = false;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrap ? size.width : unlimited);
            line.setLeadingIncluded(true);
            // The first line is placed even if it is too tall. With a height of 50 and lines of
            // 20, lines go at 0 and 20; the third would end at 60, so the second becomes the last
            // and gets the ellipsis.
            if (limitHeight && !composition.lines.empty() && y + line.height() > size.height) {
                full = true;
                break;
            }
            composition.lines.push_back({&layout, line.lineNumber(), paragraph.style.alignment, y});
            y += line.height();
        }
        // The break above also arrives here, so the layout is finished before truncateLastLine
        // reads from it.
        layout.endLayout();
        if (full) {
            // If the last placed line is not from this layout, this paragraph placed nothing and
            // that line ends the previous one. There is a previous one, because full is set only
            // after a line has been placed.
            const bool endsParagraph = composition.lines.back().layout != &layout;
            const Paragraph& owner = endsParagraph ? paragraphs[p - 1] : paragraph;
            truncateLastLine(composition, owner, wrap ? size.width : 0, endsParagraph);
            break;
        }
        // Spacing goes between paragraphs only, so the last one adds nothing to the height.
        if (p + 1 < paragraphs.size()) y += magnified(paragraph.style.paragraphSpacing);
    }

    // Measured after any truncation, so the replaced last line counts with its final width.
    // Natural widths make the result hug the text rather than fill the given size.
    for (const PlacedLine& placed : composition.lines)
        composition.width = std::max(composition.width, composition.line(placed).naturalTextWidth());
    const PlacedLine& last = composition.lines.back();
    composition.height = last.y + composition.line(last).height();
    composition.firstAscent = composition.line(composition.lines.front()).ascent();
    return composition;
}

} // namespace

Rect TextLayout::boundingRectWithSize(std::string_view text, Size size, const TextAttributes& attributes,
                                      TextDrawingOptions options) {
    return boundingRectWithSize(AttributedString(std::string(text), attributes), size, options);
}

Rect TextLayout::boundingRectWithSize(const AttributedString& text, Size size, TextDrawingOptions options) {
    // The default appearance will do here, as colours do not affect the measurements.
    const Composition composition = compose(text, size, options);
    // Without the line fragment origin, y 0 is the first baseline, so an ascent of 12 puts the top
    // at -12.
    const double top = options & usesLineFragmentOrigin ? 0 : -inPoints(composition.firstAscent);
    return {0, top, inPoints(composition.width), inPoints(composition.height)};
}

Size TextLayout::sizeWithAttributes(std::string_view text, const TextAttributes& attributes) {
    // The empty size means no limit, so nothing wraps.
    return boundingRectWithSize(text, {}, attributes, usesLineFragmentOrigin).size();
}

void TextLayout::drawAtPoint(GraphicsContext& context, std::string_view text, Point point,
                             const TextAttributes& attributes) {
    // Through the context, which keeps text upright on a page whose y runs up.
    context.drawText(text, {point, Size{}}, attributes, usesLineFragmentOrigin);
}

void TextLayout::drawInRect(GraphicsContext& context, std::string_view text, const Rect& rect,
                            const TextAttributes& attributes, TextDrawingOptions options) {
    drawInRect(context, AttributedString(std::string(text), attributes), rect, options);
}

void TextLayout::drawInRect(GraphicsContext& context, const AttributedString& text, const Rect& rect,
                            TextDrawingOptions options) {
    // The same composition as for measuring, so equal sizes and options give equal lines.
    const Composition composition = compose(text, rect.size(), options, context.appearance());
    if (composition.lines.empty()) return;
    const QRectF frame = toQt(rect);
    // Without a width, lines are aligned within the widest one: beside a line of 100, a centred
    // line of 60 starts at 20.
    const double alignWidth = rect.width > 0 ? magnified(rect.width) : composition.width;
    const double top =
        options & usesLineFragmentOrigin ? frame.y() : frame.y() - inPoints(composition.firstAscent);

    QPainter& painter = context.impl().painter;
    // The clip, translation and scale below act on the context's own painter and must not reach
    // later drawing.
    painter.save();
    // Set before the translation because the rectangle is in the frame's coordinates. It is as
    // tall as the text, so it cuts the sides and not lines below the rectangle. Intersecting keeps
    // a clip already in force.
    if (composition.clips && rect.width > 0)
        painter.setClipRect(QRectF(frame.x(), top, frame.width(), inPoints(composition.height)),
                            Qt::IntersectClip);
    // Laid out magnified, drawn at the real size.
    painter.translate(frame.x(), top);
    painter.scale(1 / textMagnification, 1 / textMagnification);
    for (const PlacedLine& placed : composition.lines) {
        const QTextLine line = composition.line(placed);
        // Negative for a line wider than the rectangle, which then sticks out on the left if
        // aligned right and on both sides if centred.
        const double spare = alignWidth - line.naturalTextWidth();
        const double offset = placed.alignment == TextAlignment::right    ? spare
                              : placed.alignment == TextAlignment::center ? spare / 2
                                                                          : 0;
        line.draw(&painter, QPointF(offset, placed.y));
    }
    painter.restore();
}

} // namespace platform
