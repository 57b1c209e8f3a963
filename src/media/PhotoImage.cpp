#include "media/PhotoImage.h"

#include "media/GridLayout.h"
#include "media/ImageStatusText.h"
#include "sync/records/Photo.h"

PhotoImage PhotoImage::inArea(Photo& photo, const platform::Rect& area, platform::Size dotsPerInch) {
    const platform::Size pixels{area.width * dotsPerInch.width / 72, area.height * dotsPerInch.height / 72};
    const auto version = chooseImageVersion(photo.versions, pixels);
    if (!version) return {nullptr, {}, imageStatusText(std::nullopt)};
    // Version numbers are those the server announced, usable or not: file names carry them.
    const int number = int(*version) + 1;
    PhotoImage chosen{photo.image(number), fittedImageRect(area, photo.versions[*version].size), {}};
    if (!chosen.image) chosen.status = imageStatusText(photo.downloadStatus(number));
    return chosen;
}
