/*
 * Declares the status popover for a source without error, which adds no fields of its own.
 */
#pragma once

#include "platform/core/InstanceCounted.h"
#include "shell/RefreshStatusViewController.h"

inline constexpr const char* refreshPopoverLayoutName = "RefreshPopoverView";

// The refresh-status popover of a source without error.
class RefreshPopoverViewController final : public RefreshStatusViewController,
                                           platform::InstanceCounted<RefreshPopoverViewController> {
public:
    // Once the source reports an error, this false makes the base swap popovers.
    bool showsErrorState() const override { return false; }

private:
    std::shared_ptr<platform::View> makeView() override;
};
