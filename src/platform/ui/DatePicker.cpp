#include "platform/ui/DatePicker.h"

#include "platform/ui/detail/ViewWidget.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>

#include <cmath>

namespace platform {

namespace {
constexpr qint64 referenceMilliseconds = unixToReferenceSeconds * 1000;
}

struct DatePicker::Impl {
    QDateTimeEdit* control;
};

DatePicker::DatePicker(const Rect& frame)
    : View(frame), impl(std::make_unique<Impl>(Impl{new QDateTimeEdit(widget())})) {
    impl->control->setDisplayFormat("yyyy-MM-dd HH:mm:ss");
    impl->control->setGeometry(0, 0, widget()->width(), widget()->height());
    QObject::connect(impl->control, &QDateTimeEdit::dateTimeChanged, impl->control, [this] {
        if (pickerAction) pickerAction(*this);
    });
}

DatePicker::~DatePicker() {
    QObject::disconnect(impl->control, nullptr, nullptr, nullptr);
}

TimeInterval DatePicker::dateValue() const {
    return double(impl->control->dateTime().toMSecsSinceEpoch() - referenceMilliseconds) / 1000;
}

void DatePicker::setDateValue(TimeInterval date) {
    const QSignalBlocker quiet(impl->control);
    impl->control->setDateTime(
        QDateTime::fromMSecsSinceEpoch(qint64(std::llround(date * 1000)) + referenceMilliseconds));
}

bool DatePicker::isEnabled() const {
    return impl->control->isEnabled();
}
void DatePicker::setEnabled(bool enabled) {
    impl->control->setEnabled(enabled);
}

void DatePicker::frameDidChange() {
    impl->control->setGeometry(0, 0, widget()->width(), widget()->height());
}

} // namespace platform
