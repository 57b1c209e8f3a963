#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/core/Notification.h"
#include "platform/ui/View.h"
#include "shell/DeferredReload.h"
#include "shell/SelectionActivity.h"

#include <memory>
#include <vector>

class MainWindowController;
class Notice;
class RinkData;

// The notices pane's list of the rink's notices, each in a band with its summary, detail and date
// line; one can be selected. It reloads through one queued "load data", only while shown.
class NoticesView final : public platform::View, platform::InstanceCounted<NoticesView> {
public:
    using Notices = std::vector<std::shared_ptr<const Notice>>;

    explicit NoticesView(const platform::Rect& frame = {});
    ~NoticesView() override;

    // Observes its superview's frame, its "load data" and "notices changed"; asks for a reload.
    void awakeFromNib();

    MainWindowController* windowController() const { return owner; }
    // Not owned; close drops it. Follows the main state of the controller's window.
    void setWindowController(MainWindowController* controller);
    // Not owned; another rink reloads the view.
    std::shared_ptr<RinkData> rinkData() const { return rink.lock(); }
    void setRinkData(const std::shared_ptr<RinkData>& rinkData);
    bool visible() const { return shown; }
    void setVisible(bool visible);

    const Notices& noticeList() const { return notices; }
    const std::vector<double>& offsets() const { return bandOffsets; }
    const std::shared_ptr<const Notice>& selectedNotice() const { return selected; }
    bool isAwaitingData() const { return reload.isAwaitingData(); }
    bool isActive() const { return activity.isActive(); }

    // Only kept for the pending reload while one waits; a notice not listed selects none.
    void selectNotice(const std::shared_ptr<const Notice>& notice);
    void loadData();
    void adjustSize();
    bool isClosing() const { return closing; }
    void close();

    bool becomeFirstResponder() override;
    bool resignFirstResponder() override;
    void setNeedsDisplay() override;
    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;

private:
    void needsData();
    void redrawSelection();
    platform::Rect bandRect(const std::shared_ptr<const Notice>& notice) const;
    void drawNotice(platform::GraphicsContext& context, const Notice& notice, double top) const;

    MainWindowController* owner = nullptr;
    std::weak_ptr<RinkData> rink;
    Notices notices;
    std::vector<double> bandOffsets;
    std::shared_ptr<const Notice> selected;
    std::shared_ptr<const Notice> toSelect;
    DeferredReload reload{this};
    SelectionActivity activity{[this] { redrawSelection(); }};
    bool closing = false;
    bool shown = false;
};
