#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/TextView.h"
#include "shell/RefreshStatusViewController.h"

inline constexpr const char* cautionPopoverLayoutName = "CautionPopoverView";

// The system font of 11 in the label colour, left-aligned.
const platform::TextAttributes& cautionTextAttributes();

// The refresh-status popover of a source in error, with the source's error log.
class CautionPopoverViewController final : public RefreshStatusViewController,
                                           platform::InstanceCounted<CautionPopoverViewController> {
public:
    bool showsErrorState() const override { return true; }
    void scrollToEnd();

    std::shared_ptr<platform::TextView> messageView;

private:
    std::shared_ptr<platform::View> makeView() override;
    void awakeFromNib() override;
    void showErrorLog() override;
    void statusKept() override;
};
