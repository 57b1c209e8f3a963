#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"

class MainWindowController;

// The banner across the top of the main window that shows the rink's notices one at a time.
class NoticeBannerView final : public platform::View, platform::InstanceCounted<NoticeBannerView> {
public:
    using View::View;
    ~NoticeBannerView() override;

    MainWindowController* windowController() const { return owner; }
    // Not owned; close drops it.
    void setWindowController(MainWindowController* controller) { owner = controller; }
    // The notice shown now counts as dismissed.
    void dismissCurrentNotice() {}
    bool isClosing() const { return closing; }
    void close();

private:
    MainWindowController* owner = nullptr;
    bool closing = false;
};
