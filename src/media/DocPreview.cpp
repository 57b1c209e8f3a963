#include "media/DocPreview.h"

#include "media/GridLayout.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "shell/DownloadStatusText.h"
#include "sync/records/Doc.h"
#include "sync/records/RinkStore.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>

using platform::Rect;

namespace {

// Fitted, at most at its own size, in whole points, centred.
Rect fittedRect(const Rect& area, const ImageVersion::Size& size) {
    const double scale = std::min({area.width / size.width, area.height / size.height, 1.0});
    const double width = std::floor(size.width * scale);
    const double height = std::floor(size.height * scale);
    return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

} // namespace

DocPreview DocPreview::inArea(Doc& doc, const Rect& area, platform::Size dotsPerInch) {
    const platform::Size pixels{area.width * dotsPerInch.width / 72, area.height * dotsPerInch.height / 72};
    const auto version = chooseImageVersion(doc.versions, pixels);
    if (!version) return {nullptr, {}, "No Image", area};
    // Version numbers are those the server announced, usable or not: file names carry them.
    const int number = int(*version) + 1;
    const Rect rect = fittedRect(area, doc.versions[*version].size);
    DocPreview preview{doc.versionImage(number), rect, {}, rect};
    if (preview.image) return preview;
    std::optional<DownloadStatus> status;
    if (const auto store = doc.rinkData.lock()) {
        std::lock_guard guard(store->storeLock());
        if (*version < doc.versionCache.size()) status = doc.versionCache[*version].downloadStatus;
    }
    preview.status =
        status && !status->isIdle() ? downloadStatusText(*status, "Not a valid image") : "No Image";
    return preview;
}

void drawImageStatus(platform::GraphicsContext& context, const std::string& status, const Rect& frame,
                     double textInset, const platform::TextAttributes& attributes) {
    context.setFillColor(platform::Color::gridColor());
    context.frameRect(frame, 1);
    const double width = frame.width - 2 * textInset;
    const double height =
        platform::TextLayout::boundingRectWithSize(status, {width, frame.height - 2 * textInset}, attributes,
                                                   platform::usesLineFragmentOrigin)
            .height;
    context.drawText(status, {frame.x + textInset, frame.y + (frame.height - height) / 2, width, height},
                     attributes, platform::usesLineFragmentOrigin | platform::truncatesLastVisibleLine);
}
