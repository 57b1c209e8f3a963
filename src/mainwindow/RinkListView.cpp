#include "mainwindow/RinkListView.h"

#include "platform/core/NotificationCenter.h"
#include "sync/notifications/NotificationNames.h"

RinkListView::~RinkListView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void RinkListView::selectRink(const std::shared_ptr<RinkInfo>& rink) {
    if (selectedRink() == rink) return;
    selected = rink;
    platform::NotificationCenter::defaultCenter().post(NotificationName::selectionChanged, this);
}

void RinkListView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}
