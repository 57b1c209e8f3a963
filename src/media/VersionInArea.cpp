#include "media/VersionInArea.h"

#include "media/GridLayout.h"

VersionInArea VersionInArea::choose(const std::vector<ImageVersion>& versions, const platform::Rect& area,
                                    platform::Size dotsPerInch) {
    const platform::Size pixels{area.width * dotsPerInch.width / 72, area.height * dotsPerInch.height / 72};
    const auto version = chooseImageVersion(versions, pixels);
    if (!version) return {};
    // Version numbers are those the server announced, usable or not: file names carry them.
    return {int(*version) + 1, fittedImageRect(area, versions[*version].size)};
}
