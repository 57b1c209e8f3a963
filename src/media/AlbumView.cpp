#include "media/AlbumView.h"

#include "platform/core/NotificationCenter.h"

AlbumView::~AlbumView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void AlbumView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    owner = nullptr;
    closing = true;
}
