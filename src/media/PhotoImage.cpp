/*
 * Picks the version of a photo that suits an area and asks the photo for its image, with a status
 * text instead when either is lacking.
 */
#include "media/PhotoImage.h"

#include "media/ImageStatusText.h"
#include "media/VersionInArea.h"
#include "sync/records/Photo.h"

PhotoImage PhotoImage::inArea(Photo& photo, const platform::Rect& area, platform::Size dotsPerInch) {
    const VersionInArea version = VersionInArea::choose(photo.versions, area, dotsPerInch);
    if (!version.number) return {nullptr, {}, imageStatusText(std::nullopt)};
    PhotoImage chosen{photo.image(*version.number), version.rect, {}};
    if (!chosen.image) chosen.status = imageStatusText(photo.downloadStatus(*version.number));
    return chosen;
}
