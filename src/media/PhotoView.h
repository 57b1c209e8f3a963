#pragma once

#include "media/MediaWindowProtocol.h"
#include "platform/core/InstanceCounted.h"
#include "shell/PagedView.h"

#include <memory>

class Photo;

// A page of the photo pager: one photo of the current album.
class PhotoView final : public PagedView, platform::InstanceCounted<PhotoView> {
public:
    using PagedView::PagedView;

    MediaWindowProtocol* windowController() const { return owner; }
    void setWindowController(MediaWindowProtocol* controller) { owner = controller; }
    const std::shared_ptr<Photo>& currentPhoto() const { return photo; }
    void setCurrentPhoto(std::shared_ptr<Photo> currentPhoto) { photo = std::move(currentPhoto); }
    std::string description() const override { return "PhotoView"; }

private:
    MediaWindowProtocol* owner = nullptr;
    std::shared_ptr<Photo> photo;
};
