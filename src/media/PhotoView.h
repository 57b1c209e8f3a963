#pragma once

#include "media/MediaWindowProtocol.h"
#include "platform/core/InstanceCounted.h"
#include "platform/core/Notification.h"
#include "platform/ui/Size.h"
#include "shell/PagedView.h"

#include <memory>
#include <string>

class Photo;

// A page of the photo pager: one photo of the current album scaled to fit above its title and
// description, or a framed status text while its image is not at hand. A double click or Escape
// goes back to the album. While its pager is shown the page counts as a viewer of its photo.
class PhotoView final : public PagedView, platform::InstanceCounted<PhotoView> {
public:
    explicit PhotoView(const platform::Rect& frame = {});
    ~PhotoView() override;

    MediaWindowProtocol* windowController() const { return owner; }
    // Not owned; close drops it.
    void setWindowController(MediaWindowProtocol* controller) { owner = controller; }
    const std::shared_ptr<Photo>& currentPhoto() const { return photo; }
    // A shown page counts the new photo before it gives back the old one's count; lays out.
    void setCurrentPhoto(std::shared_ptr<Photo> currentPhoto);

    // The caption's geometry of the last layout.
    double titleOffset() const { return titleTop; }
    double titleHeight() const { return titleLines; }
    double descrOffset() const { return descrTop; }
    double descrHeight() const { return descrLines; }
    double captionHeight() const { return captionSpace; }
    // Dots per inch of the window's screen, kept while the page has no window.
    platform::Size resolution() const { return dotsPerInch; }
    // Where the image (or its status) goes in the page's present bounds.
    platform::Rect imageArea() const;

    void setIsVisible(bool isVisible) override;
    void updateLayout() override;
    // Stops observing and drops the pager and the window controller; the view counts are the
    // window's to give back first.
    void close() override;
    std::string description() const override { return "PhotoView"; }

    // A page whose pager is hidden never redraws.
    void setNeedsDisplay() override;
    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;
    void keyDown(const platform::Event& event) override;

private:
    // The notification names this page's photo.
    bool concernsPhoto(const platform::Notification& notification) const;

    MediaWindowProtocol* owner = nullptr;
    std::shared_ptr<Photo> photo;
    double titleTop = 0;
    double titleLines = 0;
    double descrTop = 0;
    double descrLines = 0;
    double captionSpace = 0;
    platform::Size dotsPerInch{72, 72};
};
