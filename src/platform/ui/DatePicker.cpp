/*
 * Shows a date in one of two ways chosen at construction: a QDateTimeEdit child that fills the
 * widget, or a clock face painted in drawRect(). Without an editor, the date lives in Parts; with
 * one, the editor holds the value and Parts keeps the last date set or sent, against which a
 * finished edit is compared. Dates are rounded to whole milliseconds so that these comparisons are
 * exact.
 */
#include "platform/ui/DatePicker.h"
#include "platform/ui/detail/ViewWidget.h"

#include "platform/core/Calendar.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/ClockHands.h"
#include "platform/ui/Color.h"
#include "platform/ui/GraphicsContext.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr qint64 referenceMilliseconds = unixToReferenceSeconds * 1000;

// 12.3456 becomes 12346 and then 12.346, the same double that dateValue() computes from the
// editor's integer milliseconds.
TimeInterval wholeMilliseconds(TimeInterval date) {
    return double(std::llround(date * 1000)) / 1000;
}

// The point at a fraction of the radius along the angle (degrees clockwise from twelve).
Point onDial(Point centre, double radius, double degrees, double fraction) {
    // With radius 40 and fraction 0.5, 90 degrees gives the point 20 to the right of the centre; a
    // negative fraction lands on the opposite side.
    const double radians = degrees * std::numbers::pi / 180;
    return {centre.x + std::sin(radians) * radius * fraction,
            centre.y - std::cos(radians) * radius * fraction};
}

} // namespace

struct DatePicker::Parts {
    // The text style's editor; none for the clock.
    QDateTimeEdit* editor = nullptr;
    // The clock's date; for the editor, the date last set or sent.
    TimeInterval date = 0;
    TimeZone zone = TimeZone::defaultZone();
    bool enabled = true;
};

DatePicker::DatePicker(const Rect& frame, Style style)
    : View(frame), pickerStyle(style), parts(std::make_unique<Parts>()) {
    if (style == Style::clock) return;
    auto* editor = new QDateTimeEdit(widget());
    editor->setDisplayFormat("yyyy-MM-dd HH:mm:ss");
    editor->setGeometry(0, 0, widget()->width(), widget()->height());
    parts->editor = editor;
    QObject::connect(editor, &QDateTimeEdit::editingFinished, editor, [this] {
        if (dateValue() == parts->date) return;
        // Stored before the action runs, so if the action makes the editor finish again, as by
        // taking its focus, the same edit is not sent twice.
        parts->date = dateValue();
        if (pickerAction) pickerAction(*this);
    });
}

DatePicker::~DatePicker() {
    // The handler captures this picker, and the editor, a child of the widget, can outlive the
    // Parts it reads.
    if (parts->editor) QObject::disconnect(parts->editor, nullptr, nullptr, nullptr);
}

TimeInterval DatePicker::dateValue() const {
    if (!parts->editor) return parts->date;
    return double(parts->editor->dateTime().toMSecsSinceEpoch() - referenceMilliseconds) / 1000;
}

void DatePicker::setDateValue(TimeInterval date) {
    if (!parts->editor) {
        if (wholeMilliseconds(date) == parts->date) return;
        parts->date = wholeMilliseconds(date);
        setNeedsDisplay();
        return;
    }
    const QSignalBlocker quiet(parts->editor);
    parts->date = wholeMilliseconds(date);
    parts->editor->setDateTime(
        QDateTime::fromMSecsSinceEpoch(qint64(std::llround(date * 1000)) + referenceMilliseconds));
}

void DatePicker::setTimeZone(const TimeZone& zone) {
    parts->zone = zone;
    setNeedsDisplay();
}

bool DatePicker::isEnabled() const {
    return parts->editor ? parts->editor->isEnabled() : parts->enabled;
}
void DatePicker::setEnabled(bool enabled) {
    parts->enabled = enabled;
    if (parts->editor) parts->editor->setEnabled(enabled);
}

void DatePicker::frameDidChange() {
    if (parts->editor) parts->editor->setGeometry(0, 0, widget()->width(), widget()->height());
}

void DatePicker::drawRect(GraphicsContext& context, const Rect&) {
    if (parts->editor) return;
    const Rect area = bounds();
    // The point taken off keeps the dial's outline within the bounds; 100 by 60 gives a radius of
    // 29.
    const double radius = std::min(area.width, area.height) / 2 - 1;
    if (radius <= 0) return;
    const Point centre{area.midX(), area.midY()};
    BezierPath dial = BezierPath::oval({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
    context.setStrokeColor(Color::secondaryLabelColor());
    context.strokePath(dial);
    for (int mark = 0; mark < 12; ++mark)
        context.strokeLine(onDial(centre, radius, mark * 30, 0.82), onDial(centre, radius, mark * 30, 0.95),
                           mark % 3 == 0 ? 2.5 : 1.2);

    // At 15:30:00 in the picker's zone the hands stand at 105, 180 and 0 degrees.
    const ClockHands hands = ClockHands::at(Calendar::components(parts->date, parts->zone));
    context.setStrokeColor(Color::labelColor());
    context.strokeLine(centre, onDial(centre, radius, hands.hour, 0.5), 3);
    context.strokeLine(centre, onDial(centre, radius, hands.minute, 0.75), 2);
    context.setStrokeColor(Color(0.85, 0.1, 0.1));
    // The negative fraction starts the second hand a little behind the centre, as a tail.
    context.strokeLine(onDial(centre, radius, hands.second, -0.15),
                       onDial(centre, radius, hands.second, 0.85), 1);
    context.setFillColor(Color(0.85, 0.1, 0.1));
    context.fillPath(BezierPath::oval({centre.x - 2.5, centre.y - 2.5, 5, 5}));
}

} // namespace platform
