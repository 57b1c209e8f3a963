/*
 * Picks the version that suits the area and returns either its image with an empty status, or a
 * status text and the frame to put it in.
 */
#include "media/DocPreview.h"

#include "media/ImageStatusText.h"
#include "media/VersionInArea.h"
#include "sync/records/Doc.h"

DocPreview DocPreview::inArea(Doc& doc, const platform::Rect& area, platform::Size dotsPerInch) {
    const VersionInArea version = VersionInArea::choose(doc.versions, area, dotsPerInch);
    if (!version.number) return {nullptr, {}, imageStatusText(std::nullopt), area};
    DocPreview preview{doc.versionImage(*version.number), version.rect, {}, version.rect};
    if (!preview.image) preview.status = imageStatusText(doc.versionStatus(*version.number));
    return preview;
}
