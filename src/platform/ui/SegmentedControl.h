#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A row of segments of which one at most is selected; a click selects its segment.
class SegmentedControl final : public View {
public:
    SegmentedControl(const Rect& frame, const std::vector<std::string>& labels);
    ~SegmentedControl() override;

    int segmentCount() const;
    // -1 while none is; setting it in code sends no action, and -1 or a segment outside the row
    // selects none.
    int selectedSegment() const;
    void setSelectedSegment(int segment);
    bool isEnabled() const;
    void setEnabled(bool enabled);

    // The size that shows every label whole; sizeToFit gives the frame that size.
    Size intrinsicContentSize() const;
    void sizeToFit();

    // Sent with the control after each click by the user, also on the segment already selected.
    void setAction(std::function<void(SegmentedControl&)> action) { controlAction = std::move(action); }

    void frameDidChange() override;

private:
    struct Parts;

    std::function<void(SegmentedControl&)> controlAction;
    std::unique_ptr<Parts> parts;
};

} // namespace platform
