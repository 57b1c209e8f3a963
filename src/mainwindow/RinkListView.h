#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"
#include "shell/DeferredReload.h"

#include <memory>
#include <vector>

class RinkInfo;

// The rink sidebar's list of the rinks, one row of logo and name each; its selection is the
// window's rink. The rows are a copy of the data model's rink list, taken by a deferred reload.
class RinkListView final : public platform::View, platform::InstanceCounted<RinkListView> {
public:
    explicit RinkListView(const platform::Rect& frame = {});
    ~RinkListView() override;

    // Observes the window, its scroll view and the rink list, and asks for the first reload.
    void awakeFromNib();

    std::shared_ptr<RinkInfo> selectedRink() const { return selected.lock(); }
    // Selects the rink (none: no rink), scrolls its row into view and posts "selection changed" at
    // once, when it is another than the selected one.
    void selectRink(const std::shared_ptr<RinkInfo>& rink);
    const std::vector<std::shared_ptr<RinkInfo>>& rinks() const { return rows; }
    bool isAwaitingData() const { return reload.isAwaitingData(); }
    // While the first responder of the main window: the selection in the full colour.
    bool isActive() const;
    bool isEnabled() const { return enabled; }
    void setEnabled(bool isEnabled) { enabled = isEnabled; }
    // No reload and no drawing after it.
    void close();

    void needsData();
    void loadData();
    // Fits the view to its scroll view's width and to its rows.
    void adjustSize();

    void setNeedsDisplay() override;
    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    void drawRect(platform::GraphicsContext& context, const platform::Rect& dirtyRect) override;
    void mouseDown(const platform::Event& event) override;
    void keyDown(const platform::Event& event) override;

private:
    void selectRow(std::ptrdiff_t row);
    std::ptrdiff_t selectedRow() const;

    std::vector<std::shared_ptr<RinkInfo>> rows;
    std::weak_ptr<RinkInfo> selected;
    DeferredReload reload{this};
    bool closing = false;
    bool enabled = false;
};
