#pragma once

#include "media/MediaWindowProtocol.h"
#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"

// The grid of a rink's document folders and documents, with their previews.
class DocCollectionView final : public platform::View, platform::InstanceCounted<DocCollectionView> {
public:
    using View::View;
    ~DocCollectionView() override;

    MediaWindowProtocol* windowController() const { return owner; }
    // Not owned; close drops it.
    void setWindowController(MediaWindowProtocol* controller) { owner = controller; }
    double previewHeight() const { return height; }
    void setPreviewHeight(double previewHeight) { height = previewHeight; }
    bool isAwaitingData() const { return false; }
    // Whether the pane that holds the view is on screen.
    bool visible() const { return shown; }
    void setVisible(bool visible) { shown = visible; }
    // Lays the grid out for its preview height.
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
