#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/View.h"

// Shown in place of the PDF view while the open document cannot be shown.
class DocStatusView final : public platform::View, platform::InstanceCounted<DocStatusView> {
public:
    using View::View;

    void close() {}
};
