/*
 * Paints one weekly page from the values held in the painter. Without a rink, or while the week's
 * status is not idle, it draws a single centred message and stops. Otherwise it paints from back
 * to front: sessions, time grid, column lines and, on screen only, the marks for past days, today
 * and the selection. Positions come from the layout, so drawing and hit testing agree as long as
 * both use the same one.
 */
#include "schedule/WeeklyPagePainter.h"

#include "platform/ui/TextLayout.h"
#include "schedule/ScheduleText.h"
#include "schedule/TimeGrid.h"
#include "shell/DownloadStatusText.h"
#include "shell/SharedStyles.h"

using platform::BezierPath;
using platform::Color;
using platform::Rect;
using platform::TextAttributes;
using platform::TextLayout;

namespace {

// Built on the first call and reused, so that measuring and drawing the status text work with the
// same attributes.
const TextAttributes& statusAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(12), Color::secondaryLabelColor(),
                                           centeredParagraphStyle()};
    return attributes;
}

} // namespace

std::string WeeklyPagePainter::statusText(const DownloadStatus& status) {
    return downloadStatusText(status, "Invalid Data Received");
}

void WeeklyPagePainter::draw(platform::GraphicsContext& context, const Rect& dirtyRect) const {
    const double W = size.width;
    const double H = size.height;
    // Printed pages get no background fill, so the paper shows through.
    if (!forPrinting) {
        context.setFillColor(scheduleBackgroundColor());
        context.fillRect(dirtyRect);
    }
    if (!hasRink) {
        TextLayout::drawInRect(context, "No Rink Selected", {0, (H - 24) / 2, W, 24},
                               centeredSecondaryTextAttributes(), lineFragmentDrawing);
        return;
    }
    // With no status there is nothing to say about the week yet, and only the background is drawn.
    if (!weekStatus) return;
    if (!weekStatus->isIdle()) {
        const std::string text = statusText(*weekStatus);
        // The text is measured first so that it can be centred: 30 points of text on a page 600
        // high start at y 285.
        const double h =
            TextLayout::boundingRectWithSize(text, {W, H}, statusAttributes(), lineFragmentDrawing).height;
        TextLayout::drawInRect(context, text, {0, (H - h) / 2, W, h}, statusAttributes(), truncatedDrawing);
        return;
    }
    for (const auto& session : sessions) {
        const Rect box = layout.sessionBox(session->day, session->time, session->duration);
        // Only sessions are skipped outside the dirty rectangle; the grid, the lines and the day
        // marks are drawn in full each time.
        if (box.intersects(dirtyRect)) drawSession(context, *session, box);
    }
    // Comes after the sessions, so that the grid is not covered by their fills.
    TimeGrid{layout.axis,         layout.labelColumnWidth,
             layout.columnsEnd(), gridStep(layout.axis.pointsPerMinute, forPrinting),
             !forPrinting,        sessionLabelAttributes(forPrinting, layout.reducedWidth)}
        .draw(context);
    context.setStrokeColor(Color::black());
    // Seven columns need eight lines; the last, at dayX(7), is the right edge.
    for (int k = 0; k <= 7; ++k)
        context.strokeLine({layout.dayX(k), 0}, {layout.dayX(k), H});
    // A weekOf of 0 is no week, so there are no days to mark.
    if (weekOf == 0 || forPrinting) return;
    drawDayMarks(context);
}

// The order matters: the overlay goes below both frames, and the 2-point selection is stroked last
// so that it shows on top of today's 7-point black frame.
void WeeklyPagePainter::drawDayMarks(platform::GraphicsContext& context) const {
    const double H = size.height;
    if (const int past = pastDayCount(weekOf, lastDateOfWeek, currentDate); past >= 1) {
        context.setFillColor(pastBlendColor());
        context.fillRect(layout.pastOverlay(past, H));
    }
    if (isDayInWeek(currentDate, weekOf, lastDateOfWeek)) {
        BezierPath frame = BezierPath::rect(layout.todayFrame(dayOfWeek(currentDate), H));
        frame.setLineWidth(7);
        context.setStrokeColor(Color::black());
        context.strokePath(frame);
    }
    // 0 stands for no selection. Only the weekday of selectedDate is used and its week is not
    // checked, so a date from another week would be framed in this one.
    if (selectedDate != 0) {
        BezierPath frame =
            BezierPath::rect(layout.selectionFrame(dayOfWeek(selectedDate), H, selectedDate == currentDate));
        frame.setLineWidth(2);
        context.setStrokeColor(isMainWindow ? selectedContentColor() : inactiveSelectedContentFrameColor());
        context.strokePath(frame);
    }
}

void WeeklyPagePainter::drawSession(platform::GraphicsContext& context, const ScheduleItem& session,
                                    const Rect& box) const {
    const bool resurface = session.kind == SessionKind::resurface;
    const TextAttributes& attributes = resurface ? resurfaceAttributes : nameAttributes;
    const BezierPath path = BezierPath::rect(box);
    context.setFillColor(sessionColor(session.kind));
    // Filled before it is stroked, because the fill would cover the inner half of the outline.
    context.fillPath(path);
    context.setStrokeColor(resurface ? Color(0.3, 0.3, 0.3, 0.5) : Color::fromWhite(0.3));
    context.strokePath(path);
    const std::string title = session.twoLineTitle();
    // Leaves 2 points on either side of the title: a column of 100 gives 96.
    const double textWidth = layout.columnWidth - 4;
    const double th =
        TextLayout::boundingRectWithSize(title, {textWidth, box.height}, attributes, truncatedDrawing).height;
    // Centres the title in the box and lifts it by a tenth of the font size. With a box 60 high,
    // text 30 high and size 12, it starts 15 - 1.2 = 13.8 points below the top.
    TextLayout::drawInRect(context, title,
                           {box.x + 2, box.y + (box.height - th) / 2 - 0.1 * fontSize, textWidth, th},
                           attributes, truncatedDrawing);
    if (!session.note.empty()) {
        // The marker is placed from the box's top right corner and drawn last, over the fill and
        // the title.
        drawNoteMarker(context, {box.maxX(), box.y});
    }
}
