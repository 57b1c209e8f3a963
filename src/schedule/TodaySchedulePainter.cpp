/*
 * Paints in layers, and later layers cover earlier ones: background, rows, time grid, column
 * rules, then the frame of the row under way. Without a week status it stops after the background,
 * and with one that is not idle it writes the status text in place of the day. Positions come from
 * the shared layout, so the rows line up with whatever the view places by the same axis. The
 * painter keeps references to the layout, sessions and attributes, which must outlive it.
 */
#include "schedule/TodaySchedulePainter.h"

#include "platform/ui/TextLayout.h"
#include "schedule/ScheduleText.h"
#include "schedule/TimeGrid.h"
#include "schedule/WeeklyPagePainter.h"
#include "shell/SharedStyles.h"
#include "sync/dates/TextFormat.h"

using platform::BezierPath;
using platform::Color;
using platform::Rect;
using platform::TextAttributes;
using platform::TextLayout;

namespace {

constexpr double textInset = 8;
constexpr double titleInset = 14;
// Twice titleInset: the space kept free on both sides of the title together.
constexpr double titleRoom = 28;
constexpr double noteGap = 12;
constexpr double leastNoteWidth = 50;
// A stroke lies half on each side of its path, so 2.5 points reach outside the band; a redraw of
// the row has to cover them.
constexpr double underWayLineWidth = 5;
// The column rules stand out 6 points above and below the axis.
constexpr double ruleOverhang = 6;

// Built at the first call and shared by later ones.
const TextAttributes& statusAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(11), Color::secondaryLabelColor(),
                                           centeredParagraphStyle()};
    return attributes;
}

// Draws a text vertically centred in a band, `width` wide from x.
void drawCentred(platform::GraphicsContext& context, const std::string& text, double x, const Rect& band,
                 double width, const TextAttributes& attributes) {
    // The height is measured for the given width first, since wrapping decides it. A text 14 high
    // in a band of 40 starts 13 points below the band's top.
    const double h =
        TextLayout::boundingRectWithSize(text, {width, 0}, attributes, lineFragmentDrawing).height;
    TextLayout::drawInRect(context, text, {x, band.y + (band.height - h) / 2, width, h}, attributes,
                           lineFragmentDrawing);
}

} // namespace

void TodaySchedulePainter::draw(platform::GraphicsContext& context, const Rect& dirtyRect) const {
    // On paper nothing is filled, so the sheet shows through.
    if (!forPrinting) {
        context.setFillColor(backgroundColor);
        context.fillRect(dirtyRect);
    }
    if (!weekStatus) return;
    if (!weekStatus->isIdle()) {
        const std::string text = WeeklyPagePainter::statusText(*weekStatus);
        const double h =
            TextLayout::boundingRectWithSize(text, {size.width - TodayLayout::rightMargin, size.height - 27},
                                             statusAttributes(), lineFragmentDrawing)
                .height;
        TextLayout::drawInRect(context, text,
                               {0, (size.height - h) / 2, size.width - TodayLayout::rightMargin, h},
                               statusAttributes(), truncatedDrawing);
        return;
    }
    // Remembered here and stroked at the end; drawn inside the loop, the frame would be partly
    // covered by the next row, the grid and the rules.
    std::optional<Rect> underWay;
    for (const auto& session : sessions) {
        const Rect band = layout.band(session->time, session->duration);
        // Rows outside the dirty area are skipped, and so cannot become the framed row in this
        // pass.
        if (!band.intersects(dirtyRect)) continue;
        drawRow(context, *session, band);
        // The end minute is excluded, so at a change from one session to the next only the new one
        // is framed. If sessions overlap, the last in the list wins, as in rowUnderWay.
        if (session->time <= currentTime && currentTime < session->time + session->duration) underWay = band;
    }
    TimeGrid{layout.axis,
             TodayLayout::columnsX,
             size.width - TodayLayout::rightMargin,
             gridStep(layout.axis.pointsPerMinute, forPrinting),
             false,
             attributes.timeLabel}
        .draw(context);
    drawRules(context);
    if (forPrinting || !underWay) return;
    BezierPath frame = BezierPath::rect(*underWay);
    frame.setLineWidth(underWayLineWidth);
    context.setStrokeColor(Color::black());
    context.strokePath(frame);
}

// Four vertical lines: the left edge, the two column borders and the right edge. They run from y
// 9, which is 15 - 6, to 6 points below the end of the range.
void TodaySchedulePainter::drawRules(platform::GraphicsContext& context) const {
    const double top = TodayLayout::axisTop - ruleOverhang;
    const double bottom = layout.axis.yOfMinute(layout.axis.range.endOfDay) + ruleOverhang;
    context.setStrokeColor(Color::black());
    for (const double x : {TodayLayout::columnsX, layout.descrX(), layout.durationX(),
                           layout.durationX() + layout.durationColWidth})
        context.strokeLine({x, top}, {x, bottom});
}

// Draws fill and outline before the texts, which would otherwise be hidden. Resurface rows take
// their own text attributes and a half-transparent outline.
void TodaySchedulePainter::drawRow(platform::GraphicsContext& context, const ScheduleItem& session,
                                   const Rect& band) const {
    const bool resurface = session.kind == SessionKind::resurface;
    const TextAttributes& titleAttributes = resurface ? attributes.resurface : attributes.name;
    const TextAttributes& timeAttributes = resurface ? attributes.resurfaceTime : attributes.time;
    const BezierPath path = BezierPath::rect(band);
    context.setFillColor(sessionColor(session.kind));
    context.fillPath(path);
    context.setStrokeColor(resurface ? Color(0.3, 0.3, 0.3, 0.5) : Color::fromWhite(0.3));
    context.strokePath(path);

    // The inset applies on both sides: a time column of 80 leaves 64 for the text.
    drawCentred(context, sessionTimeRangeText(session.time, session.duration), band.x + textInset, band,
                layout.timeColWidth - 2 * textInset, timeAttributes);
    drawCentred(context, sessionDurationText(session.duration), layout.durationX() + textInset, band,
                layout.durationColWidth - 2 * textInset, timeAttributes);

    // A title of several lines is joined into one with three spaces between, since it shares the
    // row with the note. Its measured width then decides how much room the note gets.
    const std::string title = joinLines(session.title(), "   ");
    const platform::Size titleSize =
        TextLayout::boundingRectWithSize(title, {layout.descrColWidth - titleRoom, band.height},
                                         titleAttributes, truncatedDrawing)
            .size();
    TextLayout::drawInRect(context, title,
                           {layout.descrX() + titleInset, band.y + (band.height - titleSize.height) / 2,
                            titleSize.width, titleSize.height},
                           titleAttributes, truncatedDrawing);
    if (!session.note.empty()) drawNote(context, session, band, titleSize.width);
}

// Puts the note beside the title if at least 50 points remain, otherwise only a marker at the
// right end of the description. In a column of 300, a title of 200 leaves 300 - 28 - 200 - 12 = 60
// and the note is written; a title of 220 leaves 40 and gives the marker.
void TodaySchedulePainter::drawNote(platform::GraphicsContext& context, const ScheduleItem& session,
                                    const Rect& band, double titleWidth) const {
    const double room = layout.descrColWidth - titleRoom - titleWidth - noteGap;
    if (room >= leastNoteWidth) {
        const platform::Size noteSize = TextLayout::boundingRectWithSize(session.note, {room, band.height},
                                                                         attributes.note, lineFragmentDrawing)
                                            .size();
        // The box is 8 points wider than the measured text. Even a note that fills the room then
        // ends 6 points before the duration column.
        TextLayout::drawInRect(context, session.note,
                               {layout.descrX() + titleInset + titleWidth + noteGap,
                                band.y + (band.height - noteSize.height) / 2, noteSize.width + textInset,
                                noteSize.height},
                               attributes.note, truncatedDrawing);
        return;
    }
    drawNoteMarker(context, {layout.durationX(), band.y});
}
