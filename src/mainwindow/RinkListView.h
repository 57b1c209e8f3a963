#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"

#include <memory>

class RinkInfo;

// The rink sidebar's list of the rinks; its selection is the window's rink.
class RinkListView final : public platform::View, platform::InstanceCounted<RinkListView> {
public:
    using View::View;
    ~RinkListView() override;

    std::shared_ptr<RinkInfo> selectedRink() const { return selected.lock(); }
    // Selects the rink (none: no rink); a change posts "selection changed" at once.
    void selectRink(const std::shared_ptr<RinkInfo>& rink);
    bool isEnabled() const { return enabled; }
    void setEnabled(bool isEnabled) { enabled = isEnabled; }
    void close();

private:
    std::weak_ptr<RinkInfo> selected;
    bool enabled = true;
};
