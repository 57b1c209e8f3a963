#include "media/DocCollectionView.h"

#include "platform/core/NotificationCenter.h"

DocCollectionView::~DocCollectionView() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
}

void DocCollectionView::close() {
    platform::NotificationCenter::defaultCenter().removeObserver(this);
    owner = nullptr;
    closing = true;
}
