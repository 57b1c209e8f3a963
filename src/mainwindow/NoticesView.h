#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"

class MainWindowController;

// The notices pane's list of the rink's notices.
class NoticesView final : public platform::View, platform::InstanceCounted<NoticesView> {
public:
    using View::View;
    ~NoticesView() override;

    MainWindowController* windowController() const { return owner; }
    // Not owned; close drops it.
    void setWindowController(MainWindowController* controller) { owner = controller; }
    bool isClosing() const { return closing; }
    void close();

private:
    MainWindowController* owner = nullptr;
    bool closing = false;
};
