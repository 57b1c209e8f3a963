#include "mainwindow/NoticeBannerView.h"

#include "platform/core/NotificationCenter.h"

NoticeBannerView::~NoticeBannerView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void NoticeBannerView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    owner = nullptr;
    closing = true;
}
