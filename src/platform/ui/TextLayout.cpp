#include "platform/ui/TextLayout.h"

#include "platform/ui/detail/GraphicsContextImpl.h"
#include "platform/ui/detail/QtConversions.h"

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
const QString ellipsis = QStringLiteral("\u2026");

struct PlacedLine {
    const QTextLayout* layout;
    int index;
};

// The laid-out lines of a text, each positioned from the block's top-left.
struct Composition {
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

QTextLayout& addLayout(Composition& composition, const QString& text, const QFont& font, bool wrap,
                       LineBreakMode mode) {
    auto layout = std::make_unique<QTextLayout>(text, font);
    QTextOption option;
    option.setWrapMode(!wrap                                 ? QTextOption::NoWrap
                       : mode == LineBreakMode::charWrapping ? QTextOption::WrapAnywhere
                                                             : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    composition.layouts.push_back(std::move(layout));
    return *composition.layouts.back();
}

// Lays the text out as one line at the given position.
QTextLayout& addSingleLine(Composition& composition, const QString& text, const QFont& font,
                           QPointF position) {
    QTextLayout& layout = addLayout(composition, text, font, false, LineBreakMode::clipping);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(unlimited);
    line.setLeadingIncluded(true);
    line.setPosition(position);
    layout.endLayout();
    return layout;
}

// Replaces the last line by the rest of its text, cut to the width with an ellipsis.
void truncateLastLine(Composition& composition, const QFont& font, double width, bool endsParagraph) {
    const PlacedLine last = composition.lines.back();
    const QTextLine line = composition.line(last);
    QString rest = last.layout->text().mid(line.textStart());
    if (endsParagraph) rest += ellipsis;
    const double limit = width > 0 ? width : unlimited;
    const QFontMetricsF metrics(font);
    QString shown = metrics.elidedText(rest, Qt::ElideRight, limit);
    // The metrics and the layout may round advances apart by a fraction.
    for (double target = limit - 1; target > 0; target -= 1) {
        Composition probe;
        if (addSingleLine(probe, shown, font, {}).lineAt(0).naturalTextWidth() <= limit) break;
        shown = metrics.elidedText(rest, Qt::ElideRight, target);
    }
    composition.lines.back() = {&addSingleLine(composition, shown, font, line.position()), 0};
}

Composition compose(std::string_view text, Size size, const TextAttributes& attributes,
                    TextDrawingOptions options) {
    Composition composition;
    if (text.empty()) return composition;
    const ParagraphStyle style = attributes.paragraphStyle ? *attributes.paragraphStyle : ParagraphStyle{};
    const QFont font = toQt(attributes.font);
    const bool fragments = options & usesLineFragmentOrigin;
    const bool wrap = fragments && size.width > 0 && wraps(style.lineBreakMode);
    const bool limitHeight = fragments && (options & truncatesLastVisibleLine) && size.height > 0;

    QStringList paragraphs = toQt(text).split(QLatin1Char('\n'));
    double y = 0;
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        QString paragraph = paragraphs[p];
        if (paragraph.endsWith(QLatin1Char('\r'))) paragraph.chop(1);
        paragraph = truncatedParagraph(paragraph, style.lineBreakMode, font, size.width);
        QTextLayout& layout = addLayout(composition, paragraph, font, wrap, style.lineBreakMode);
        bool full = false;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrap ? size.width : unlimited);
            line.setLeadingIncluded(true);
            if (limitHeight && !composition.lines.empty() && y + line.height() > size.height) {
                full = true;
                break;
            }
            line.setPosition(QPointF(0, y));
            y += line.height();
            composition.lines.push_back({&layout, line.lineNumber()});
        }
        layout.endLayout();
        if (full) {
            const bool endsParagraph = composition.lines.back().layout != &layout;
            truncateLastLine(composition, font, wrap ? size.width : 0, endsParagraph);
            break;
        }
        if (p + 1 < paragraphs.size()) y += style.paragraphSpacing;
    }

    for (const PlacedLine& placed : composition.lines)
        composition.width = std::max(composition.width, composition.line(placed).naturalTextWidth());
    const QTextLine last = composition.line(composition.lines.back());
    composition.height = last.y() + last.height();
    composition.firstAscent = composition.line(composition.lines.front()).ascent();
    return composition;
}

} // namespace

Rect TextLayout::boundingRectWithSize(std::string_view text, Size size, const TextAttributes& attributes,
                                      TextDrawingOptions options) {
    const Composition composition = compose(text, size, attributes, options);
    const double top = options & usesLineFragmentOrigin ? 0 : -composition.firstAscent;
    return {0, top, composition.width, composition.height};
}

void TextLayout::drawInRect(GraphicsContext& context, std::string_view text, const Rect& rect,
                            const TextAttributes& attributes, TextDrawingOptions options) {
    const Composition composition = compose(text, rect.size(), attributes, options);
    if (composition.lines.empty()) return;
    const ParagraphStyle style = attributes.paragraphStyle ? *attributes.paragraphStyle : ParagraphStyle{};
    const double alignWidth = rect.width > 0 ? rect.width : composition.width;
    const double top = options & usesLineFragmentOrigin ? rect.y : rect.y - composition.firstAscent;

    QPainter& painter = context.impl().painter;
    painter.save();
    painter.setPen(toQt(attributes.foregroundColor));
    if (style.lineBreakMode == LineBreakMode::clipping && rect.width > 0)
        painter.setClipRect(QRectF(rect.x, top, rect.width, composition.height), Qt::IntersectClip);
    for (const PlacedLine& placed : composition.lines) {
        const QTextLine line = composition.line(placed);
        const double spare = alignWidth - line.naturalTextWidth();
        const double offset = style.alignment == TextAlignment::right    ? spare
                              : style.alignment == TextAlignment::center ? spare / 2
                                                                         : 0;
        line.draw(&painter, QPointF(rect.x + offset, top));
    }
    painter.restore();
}

} // namespace platform
