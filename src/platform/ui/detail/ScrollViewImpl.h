/*
 * Defines ScrollView's Impl as a raw QScrollArea pointer without a default.
 */
#pragma once

#include "platform/ui/ScrollView.h"

#include <QScrollArea>

namespace platform {

struct ScrollView::Impl {
    QScrollArea* area;
};

} // namespace platform
