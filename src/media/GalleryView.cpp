#include "media/GalleryView.h"

#include "platform/core/NotificationCenter.h"

GalleryView::~GalleryView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void GalleryView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    owner = nullptr;
    closing = true;
}
