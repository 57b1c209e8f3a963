#pragma once

#include "media/MediaWindowProtocol.h"
#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"

// The grid of one album's photos in the photos pane.
class AlbumView final : public platform::View, platform::InstanceCounted<AlbumView> {
public:
    using View::View;
    ~AlbumView() override;

    MediaWindowProtocol* windowController() const { return owner; }
    // Not owned; close drops it.
    void setWindowController(MediaWindowProtocol* controller) { owner = controller; }
    double photoHeight() const { return height; }
    void setPhotoHeight(double photoHeight) { height = photoHeight; }
    bool isAwaitingData() const { return false; }
    // Whether the pane that holds the view is on screen.
    bool visible() const { return shown; }
    void setVisible(bool visible) { shown = visible; }
    // Lays the grid out for its photo height.
    void adjustSize() {}
    bool isClosing() const { return closing; }
    // Stops observing and drops the window controller.
    void close();

private:
    MediaWindowProtocol* owner = nullptr;
    bool closing = false;
    bool shown = false;
    double height = 200;
};
