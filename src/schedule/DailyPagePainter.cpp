/*
 * Paints one day of sessions, on screen or on paper, from a layout computed beforehand. The order
 * of drawing matters: background, session boxes, time grid, column separators and last the veil
 * over a past day, each covering what came before. Texts are measured first and then centred by
 * height in their box. The background, note markers and veil are left out when printing.
 */
#include "schedule/DailyPagePainter.h"

#include "platform/ui/TextLayout.h"
#include "schedule/ScheduleText.h"
#include "schedule/TimeGrid.h"
#include "shell/SharedStyles.h"
#include "sync/dates/TextFormat.h"

#include <algorithm>

using platform::BezierPath;
using platform::Color;
using platform::Rect;
using platform::TextAttributes;
using platform::TextLayout;

namespace {

// Works on a copy, so the shared base attributes keep their own paragraph style.
TextAttributes aligned(const TextAttributes& base, const std::shared_ptr<platform::ParagraphStyle>& style) {
    TextAttributes attributes = base;
    attributes.paragraphStyle = style;
    return attributes;
}

double textHeight(const std::string& text, platform::Size size, const TextAttributes& attributes,
                  platform::TextDrawingOptions options) {
    return TextLayout::boundingRectWithSize(text, size, attributes, options).height;
}

} // namespace

void DailyPagePainter::draw(platform::GraphicsContext& context, const Rect& dirtyRect) const {
    const double W = size.width;
    const double H = size.height;
    if (!forPrinting) {
        context.setFillColor(scheduleBackgroundColor());
        context.fillRect(dirtyRect);
    }
    // A date of 0 draws no sessions, though the grid still appears when there is a rink.
    if (showingDate != 0) {
        // The lists of sessions and the layout's venues may differ in number; the smaller count
        // ends the loop, so neither is overrun.
        for (int c = 0; c < int(columns.size()) && c < layout.venueCount; ++c)
            for (const auto& session : columns[std::size_t(c)]) {
                const Rect box = layout.sessionBox(c, session->time, session->duration);
                // Boxes outside the area to repaint are skipped, which spares measuring their
                // texts.
                if (box.intersects(dirtyRect)) drawSession(context, *session, box);
            }
    }
    if (!hasRink) {
        TextLayout::drawInRect(context, "No Rink Selected", {0, (H - 24) / 2, W, 24},
                               centeredSecondaryTextAttributes(), lineFragmentDrawing);
        // Without a rink neither grid, separators nor veil is drawn.
        return;
    }
    TimeGrid{layout.axis,         layout.columnsStart(),
             layout.columnsEnd(), gridStep(layout.axis.pointsPerMinute, forPrinting),
             !forPrinting,        sessionLabelAttributes(forPrinting, layout.reducedSize)}
        .draw(context);
    context.setStrokeColor(Color::black());
    // Runs to venueCount inclusive, because n columns have n + 1 edges; with no venue it draws the
    // single separator beside the labels.
    for (int k = 0; k <= layout.venueCount; ++k)
        context.strokeLine({layout.columnX(k), 0}, {layout.columnX(k), H});
    if (!forPrinting && showingDate < currentDate) {
        context.setFillColor(pastBlendColor());
        context.fillRect({0, 0, W, H});
    }
}

void DailyPagePainter::drawSession(platform::GraphicsContext& context, const ScheduleItem& session,
                                   const Rect& box) const {
    const BezierPath path = BezierPath::rect(box);
    context.setFillColor(sessionColor(session.kind));
    context.fillPath(path);
    context.setStrokeColor(Color::fromWhite(0.3));
    context.strokePath(path);
    if (layout.venueCount == 1) {
        drawSingleVenueTexts(context, session, box);
    } else {
        const TextAttributes attributes =
            aligned(session.kind == SessionKind::resurface ? resurfaceAttributes : nameAttributes,
                    centeredParagraphStyle());
        const std::string title = session.twoLineTitle();
        // Leaves 4 points free on either side of the text, and stays at 0 in a column narrower
        // than 8.
        const double tw = std::max(0.0, layout.columnWidth - 8);
        // The height is measured with the same width, attributes and options as the drawing below;
        // if they differed, the title would sit off centre.
        const double h = textHeight(title, {tw, box.height}, attributes, truncatedDrawing);
        TextLayout::drawInRect(context, title, {box.x + 4, box.y + (box.height - h) / 2, tw, h}, attributes,
                               truncatedDrawing);
    }
    if (!forPrinting && !session.note.empty()) {
        // The marker is anchored at the box's top right corner.
        drawNoteMarker(context, {box.maxX(), box.y});
    }
}

// With one venue the column is wide enough to split: time on the left, title in the middle,
// duration on the right. Each text is measured by itself, so all three are centred on the same
// height even when the title takes more room.
void DailyPagePainter::drawSingleVenueTexts(platform::GraphicsContext& context, const ScheduleItem& session,
                                            const Rect& box) const {
    const TextAttributes& base =
        session.kind == SessionKind::resurface ? resurfaceAttributes : nameAttributes;
    const TextAttributes centred = aligned(base, centeredParagraphStyle());
    const TextAttributes right = aligned(base, rightParagraphStyle());
    const TextAttributes left = aligned(base, leftParagraphStyle());
    const std::string time = sessionTimeRangeText(session.time, session.duration);
    const std::string duration = sessionDurationText(session.duration);
    // Measured at a fixed width of 1000 instead of the column's, so a narrow column does not
    // affect the height.
    const double th = textHeight(time, {1000, 0}, centred, lineFragmentDrawing);
    TextLayout::drawInRect(context, time, innerColumns.timeRect(box, th), centred, lineFragmentDrawing);
    const double dh = textHeight(duration, {1000, 0}, right, lineFragmentDrawing);
    TextLayout::drawInRect(context, duration, innerColumns.durationRect(box, layout.columnWidth, dh), right,
                           lineFragmentDrawing);
    // The title's lines are joined with three spaces here, whereas the boxes of several venues use
    // the two-line title.
    const std::string title = joinLines(session.title(), "   ");
    const double tw = innerColumns.titleWidth(layout.columnWidth);
    const double h = textHeight(title, {tw, box.height}, left, truncatedDrawing);
    TextLayout::drawInRect(context, title, innerColumns.titleRect(box, layout.columnWidth, h), left,
                           truncatedDrawing);
}
