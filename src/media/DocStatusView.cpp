/*
 * Paints a framed panel and, centred in it, the download status of the current document. Each draw
 * reads the status afresh from the document, so a change notification only has to mark the view
 * for redrawing. The frame appears even without a document, while the text also needs a living
 * rink and a status that has words. After close, nothing is painted, not even the background.
 */
#include "media/DocStatusView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "shell/DownloadStatusText.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Doc.h"
#include "sync/records/RinkStore.h"

#include <mutex>

using platform::Color;
using platform::Notification;
using platform::NotificationCenter;
using platform::Rect;
using platform::TextAttributes;
using platform::TextLayout;

namespace {

const TextAttributes& docStatusTextAttributes() {
    static const TextAttributes attributes{platform::Font::systemFont(11), Color::labelColor(),
                                           centeredParagraphStyle()};
    return attributes;
}

} // namespace

DocStatusView::DocStatusView(const Rect& frame) : View(frame) {}

DocStatusView::~DocStatusView() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

void DocStatusView::awakeFromNib() {
    auto& center = NotificationCenter::defaultCenter();
    // Registered without a sender, because the document can be replaced later: each notification
    // is compared with the rink and ID of the document held at that moment. One without a "docID"
    // is ignored.
    center.addObserver(this, NotificationName::docChanged, nullptr, [this](const Notification& notification) {
        if (!doc) return;
        const auto store = doc->rinkData.lock();
        const auto* docID = notification.value<std::int64_t>("docID");
        if (store && notification.object == store->notificationSender().get() && docID &&
            *docID == doc->docID)
            setNeedsDisplay();
    });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const Notification&) { checkObservers("DocStatusView"); });
}

void DocStatusView::close() {
    NotificationCenter::defaultCenter().removeObserver(this);
    closing = true;
}

void DocStatusView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (closing) return;
    const Rect bounds = this->bounds();
    context.setFillColor(Color::windowBackgroundColor());
    context.fillRect(dirtyRect);
    context.setFillColor(Color::gridColor());
    context.frameRect(bounds);
    if (!doc) return;
    const auto store = doc->rinkData.lock();
    if (!store) return;
    DownloadStatus status;
    {
        // The status is copied under the store's lock, which is released before the text is
        // measured and drawn.
        std::lock_guard guard(store->storeLock());
        status = doc->docDownloadStatus;
    }
    const std::string text = downloadStatusText(status, "Not a valid PDF document");
    if (text.empty()) return;
    const Rect area{bounds.x + 20, bounds.y + 20, bounds.width - 40, bounds.height - 40};
    // The measured height centres the text vertically: in a panel 300 high the area is 260, so
    // text 40 high starts at 20 + 110 = 130.
    const double height = TextLayout::boundingRectWithSize(text, area.size(), docStatusTextAttributes(),
                                                           platform::usesLineFragmentOrigin)
                              .height;
    TextLayout::drawInRect(context, text, {area.x, area.y + (area.height - height) / 2, area.width, height},
                           docStatusTextAttributes(),
                           platform::usesLineFragmentOrigin | platform::truncatesLastVisibleLine);
}
