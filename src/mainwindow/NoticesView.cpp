#include "mainwindow/NoticesView.h"

#include "platform/core/NotificationCenter.h"

NoticesView::~NoticesView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void NoticesView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    owner = nullptr;
    closing = true;
}
