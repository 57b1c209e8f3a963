#pragma once

#include "platform/ui/Font.h"

#include <QFont>

namespace platform {

// A font for laying out and drawing text at its real size. Qt rounds font
// sizes to whole pixels, so text is laid out at a fixed reference size and
// scaled by size / reference: 9.5 points then measure between 9 and 10.
struct ScaledFont {
    explicit ScaledFont(const Font& font);

    // Points to reference pixels and back.
    double toReference(double points) const { return points / scale; }
    double toPoints(double reference) const { return reference * scale; }

    // At the reference size, unhinted, so that widths grow in proportion to the size.
    QFont font;
    // Points per reference pixel.
    double scale;
};

} // namespace platform
