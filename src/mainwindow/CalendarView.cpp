#include "mainwindow/CalendarView.h"

#include "platform/core/NotificationCenter.h"

CalendarView::~CalendarView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void CalendarView::setDateRange(DayCode minimumDate, DayCode maximumDate) {
    minimum = minimumDate;
    maximum = maximumDate;
}

void CalendarView::updateSelection(bool) {
    setNeedsDisplay();
}

void CalendarView::scrollToCurrentDate(bool) {}

void CalendarView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}
