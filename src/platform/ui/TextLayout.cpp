#include "platform/ui/TextLayout.h"

#include "platform/ui/detail/GraphicsContextImpl.h"
#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/ScaledFont.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace platform {

namespace {

// A width for lines that must not wrap.
constexpr double unlimited = 1e7;
// Points between the tab stops that follow the paragraph's own.
constexpr double defaultTabInterval = 28;
const QString ellipsis = QStringLiteral("\u2026");

// Each line sits at the origin of its layout and is drawn at its own y: Qt
// keeps line positions in fixed point, which would round the spacing.
struct PlacedLine {
    const QTextLayout* layout;
    int index;
    double y;
};

// The laid-out lines of a text, each positioned from the block's top-left.
// Laid out in the font's reference pixels; the sizes it gives are in points.
struct Composition {
    explicit Composition(const ScaledFont& font) : font(font) {}

    ScaledFont font;
    std::vector<std::unique_ptr<QTextLayout>> layouts;
    std::vector<PlacedLine> lines;
    double width = 0;
    double height = 0;
    double firstAscent = 0;

    QTextLine line(const PlacedLine& placed) const { return placed.layout->lineAt(placed.index); }
};

bool wraps(LineBreakMode mode) {
    return mode == LineBreakMode::wordWrapping || mode == LineBreakMode::charWrapping;
}

QString truncatedParagraph(const QString& paragraph, LineBreakMode mode, const QFont& font, double width) {
    if (width <= 0) return paragraph;
    switch (mode) {
    case LineBreakMode::truncatingHead:
        return QFontMetricsF(font).elidedText(paragraph, Qt::ElideLeft, width);
    case LineBreakMode::truncatingTail:
        return QFontMetricsF(font).elidedText(paragraph, Qt::ElideRight, width);
    case LineBreakMode::truncatingMiddle:
        return QFontMetricsF(font).elidedText(paragraph, Qt::ElideMiddle, width);
    default:
        return paragraph;
    }
}

QTextOption::TabType tabType(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::right:
        return QTextOption::RightTab;
    case TextAlignment::center:
        return QTextOption::CenterTab;
    default:
        return QTextOption::LeftTab;
    }
}

QTextLayout& addLayout(Composition& composition, const QString& text, const ParagraphStyle& style,
                       bool wrap) {
    const ScaledFont& font = composition.font;
    const LineBreakMode mode = style.lineBreakMode;
    auto layout = std::make_unique<QTextLayout>(text, font.font);
    QTextOption option;
    QList<QTextOption::Tab> tabs;
    for (const TextTab& tab : style.tabStops)
        tabs.append(QTextOption::Tab(font.toReference(clampedLength(tab.location)), tabType(tab.alignment)));
    option.setTabs(tabs);
    option.setTabStopDistance(font.toReference(defaultTabInterval));
    option.setWrapMode(!wrap                                 ? QTextOption::NoWrap
                       : mode == LineBreakMode::charWrapping ? QTextOption::WrapAnywhere
                                                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    composition.layouts.push_back(std::move(layout));
    return *composition.layouts.back();
}

// Lays the text out as one line.
QTextLayout& addSingleLine(Composition& composition, const QString& text, const ParagraphStyle& style) {
    QTextLayout& layout = addLayout(composition, text, style, false);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(unlimited);
    line.setLeadingIncluded(true);
    layout.endLayout();
    return layout;
}

// Replaces the last line by the rest of its text, cut to the width with an ellipsis.
void truncateLastLine(Composition& composition, const ParagraphStyle& style, double width,
                      bool endsParagraph) {
    const PlacedLine last = composition.lines.back();
    const QTextLine line = composition.line(last);
    QString rest = last.layout->text().mid(line.textStart());
    if (endsParagraph) rest += ellipsis;
    const double limit = width > 0 ? width : unlimited;
    const QFontMetricsF metrics(composition.font.font);
    QString shown = metrics.elidedText(rest, Qt::ElideRight, limit);
    // The metrics and the layout may round advances apart by a fraction.
    for (double target = limit - 1; target > 0; target -= 1) {
        Composition probe(composition.font);
        if (addSingleLine(probe, shown, style).lineAt(0).naturalTextWidth() <= limit) break;
        shown = metrics.elidedText(rest, Qt::ElideRight, target);
    }
    composition.lines.back() = {&addSingleLine(composition, shown, style), 0, last.y};
}

// Lays the text out within the size (in points).
Composition compose(std::string_view text, Size pointSize, const TextAttributes& attributes,
                    TextDrawingOptions options) {
    Composition composition(ScaledFont{attributes.font});
    if (text.empty()) return composition;
    const ParagraphStyle style = attributes.paragraphStyle ? *attributes.paragraphStyle : ParagraphStyle{};
    const QFont& font = composition.font.font;
    const Size size{composition.font.toReference(clampedLength(pointSize.width)),
                    composition.font.toReference(clampedLength(pointSize.height))};
    const bool fragments = options & usesLineFragmentOrigin;
    const bool wrap = fragments && size.width > 0 && wraps(style.lineBreakMode);
    const bool limitHeight = fragments && (options & truncatesLastVisibleLine) && size.height > 0;

    QStringList paragraphs = toQt(text).split(QLatin1Char('\n'));
    double y = 0;
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        QString paragraph = paragraphs[p];
        if (paragraph.endsWith(QLatin1Char('\r'))) paragraph.chop(1);
        paragraph = truncatedParagraph(paragraph, style.lineBreakMode, font, size.width);
        QTextLayout& layout = addLayout(composition, paragraph, style, wrap);
        bool full = false;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrap ? size.width : unlimited);
            line.setLeadingIncluded(true);
            if (limitHeight && !composition.lines.empty() && y + line.height() > size.height) {
                full = true;
                break;
            }
            line.setPosition(QPointF(0, 0));
            composition.lines.push_back({&layout, line.lineNumber(), y});
            y += line.height();
        }
        layout.endLayout();
        if (full) {
            const bool endsParagraph = composition.lines.back().layout != &layout;
            truncateLastLine(composition, style, wrap ? size.width : 0, endsParagraph);
            break;
        }
        if (p + 1 < paragraphs.size()) y += composition.font.toReference(style.paragraphSpacing);
    }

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
    const Composition composition = compose(text, size, attributes, options);
    const ScaledFont& font = composition.font;
    const double top = options & usesLineFragmentOrigin ? 0 : -font.toPoints(composition.firstAscent);
    return {0, top, font.toPoints(composition.width), font.toPoints(composition.height)};
}

Size TextLayout::sizeWithAttributes(std::string_view text, const TextAttributes& attributes) {
    return boundingRectWithSize(text, {}, attributes, usesLineFragmentOrigin).size();
}

void TextLayout::drawAtPoint(GraphicsContext& context, std::string_view text, Point point,
                             const TextAttributes& attributes) {
    // Through the context, which keeps text upright on a page whose y runs up.
    context.drawText(text, {point, Size{}}, attributes, usesLineFragmentOrigin);
}

void TextLayout::drawInRect(GraphicsContext& context, std::string_view text, const Rect& rect,
                            const TextAttributes& attributes, TextDrawingOptions options) {
    const Composition composition = compose(text, rect.size(), attributes, options);
    if (composition.lines.empty()) return;
    const ScaledFont& font = composition.font;
    const ParagraphStyle style = attributes.paragraphStyle ? *attributes.paragraphStyle : ParagraphStyle{};
    const double alignWidth = rect.width > 0 ? font.toReference(rect.width) : composition.width;
    const QRectF frame = toQt(rect);
    const double top =
        options & usesLineFragmentOrigin ? frame.y() : frame.y() - font.toPoints(composition.firstAscent);

    QPainter& painter = context.impl().painter;
    painter.save();
    painter.setPen(toQt(attributes.foregroundColor));
    if (style.lineBreakMode == LineBreakMode::clipping && rect.width > 0)
        painter.setClipRect(QRectF(frame.x(), top, frame.width(), font.toPoints(composition.height)),
                            Qt::IntersectClip);
    // Drawn at the reference size, scaled to the real one.
    painter.translate(frame.x(), top);
    painter.scale(font.scale, font.scale);
    for (const PlacedLine& placed : composition.lines) {
        const QTextLine line = composition.line(placed);
        const double spare = alignWidth - line.naturalTextWidth();
        const double offset = style.alignment == TextAlignment::right    ? spare
                              : style.alignment == TextAlignment::center ? spare / 2
                                                                         : 0;
        line.draw(&painter, QPointF(offset, placed.y));
    }
    painter.restore();
}

} // namespace platform
