#include "media/DocPreview.h"

#include "media/GridLayout.h"
#include "media/ImageStatusText.h"
#include "sync/records/Doc.h"
#include "sync/records/RinkStore.h"

#include <mutex>
#include <optional>

using platform::Rect;

DocPreview DocPreview::inArea(Doc& doc, const Rect& area, platform::Size dotsPerInch) {
    const platform::Size pixels{area.width * dotsPerInch.width / 72, area.height * dotsPerInch.height / 72};
    const auto version = chooseImageVersion(doc.versions, pixels);
    if (!version) return {nullptr, {}, "No Image", area};
    // Version numbers are those the server announced, usable or not: file names carry them.
    const int number = int(*version) + 1;
    const Rect rect = fittedImageRect(area, doc.versions[*version].size);
    DocPreview preview{doc.versionImage(number), rect, {}, rect};
    if (preview.image) return preview;
    std::optional<DownloadStatus> status;
    if (const auto store = doc.rinkData.lock()) {
        std::lock_guard guard(store->storeLock());
        if (*version < doc.versionCache.size()) status = doc.versionCache[*version].downloadStatus;
    }
    preview.status = imageStatusText(status);
    return preview;
}
