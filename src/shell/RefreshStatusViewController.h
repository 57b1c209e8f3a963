#pragma once

#include "platform/core/Notification.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Popover.h"
#include "shell/RefreshDelegateProtocol.h"
#include "shell/TimeDelegateProtocol.h"
#include "sync/records/ValueTypes.h"
#include "sync/refresh/RefreshableProtocol.h"

#include <memory>

// What the two refresh-status popovers share: the source's name, the times of its last and next
// refresh, following the clock, a Refresh Now button, and the flip to the other kind when the
// source's error state changes.
class RefreshStatusViewController : public TimeDelegateProtocol,
                                    public std::enable_shared_from_this<RefreshStatusViewController> {
public:
    ~RefreshStatusViewController() override;

    // Builds the view on first use and wakes the controller; the opener sets the fields before.
    std::shared_ptr<platform::View> view();

    void timeChanged();
    void updateTimeWithNow(platform::TimeInterval now) override;
    void statusChanged(const platform::Notification& notification);
    void refreshNow();
    // Stops observing and leaves the clock; the opener calls it when the popover closes.
    void close();
    void update();

    // Whether this kind is the one shown while the source is in error.
    virtual bool showsErrorState() const = 0;

    // Outlets.
    platform::Label* nameField = nullptr;
    platform::Label* lastRefreshTimeField = nullptr;
    platform::Label* nextRefreshTimeField = nullptr;
    platform::Button* refreshNowButton = nullptr;

    std::shared_ptr<platform::Popover> popover;
    std::shared_ptr<RefreshDelegateProtocol> delegate;
    std::shared_ptr<RefreshableProtocol> dataSource;
    std::shared_ptr<platform::Button> button;
    bool frequentUpdates = false;

protected:
    // Makes the content view with the shared fields in its top part, `extraHeight` points of room
    // below them for the subclass.
    std::shared_ptr<platform::View> makeStatusView(double extraHeight);
    virtual std::shared_ptr<platform::View> makeView() = 0;
    virtual void awakeFromNib();
    // Runs between the last-refresh and the next-refresh texts of an update.
    virtual void showErrorLog() {}
    // A status change that keeps this kind open.
    virtual void statusKept() { update(); }

private:
    std::shared_ptr<platform::View> content;
};
