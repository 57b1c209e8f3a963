#include "platform/ui/DatePicker.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>

#include <cmath>

namespace platform {

namespace {
constexpr qint64 referenceMilliseconds = unixToReferenceSeconds * 1000;
}

DatePicker::DatePicker(const Rect& frame) : View(frame), control(new QDateTimeEdit(widget())) {
    control->setDisplayFormat("yyyy-MM-dd HH:mm:ss");
    control->setGeometry(0, 0, widget()->width(), widget()->height());
    QObject::connect(control, &QDateTimeEdit::dateTimeChanged, control, [this] {
        if (pickerAction) pickerAction(*this);
    });
}

DatePicker::~DatePicker() {
    QObject::disconnect(control, nullptr, nullptr, nullptr);
}

TimeInterval DatePicker::dateValue() const {
    return double(control->dateTime().toMSecsSinceEpoch() - referenceMilliseconds) / 1000;
}

void DatePicker::setDateValue(TimeInterval date) {
    const QSignalBlocker quiet(control);
    control->setDateTime(
        QDateTime::fromMSecsSinceEpoch(qint64(std::llround(date * 1000)) + referenceMilliseconds));
}

bool DatePicker::isEnabled() const {
    return control->isEnabled();
}
void DatePicker::setEnabled(bool enabled) {
    control->setEnabled(enabled);
}

void DatePicker::frameDidChange() {
    control->setGeometry(0, 0, widget()->width(), widget()->height());
}

} // namespace platform
