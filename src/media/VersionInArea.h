#pragma once

#include "platform/ui/Rect.h"
#include "platform/ui/Size.h"
#include "sync/records/ImageVersion.h"

#include <optional>
#include <vector>

// The image version an area needs on a screen and where it is drawn there.
struct VersionInArea {
    // Counted from 1 as the server announced them; none when no version is usable.
    std::optional<int> number;
    // Fitted into the area, at most at the version's own size; empty without a version.
    platform::Rect rect;

    // The first usable version with the pixels the area needs at that resolution, else the last.
    static VersionInArea choose(const std::vector<ImageVersion>& versions, const platform::Rect& area,
                                platform::Size dotsPerInch);
};
