/*
 * Shows one photo with its title and description, and keeps the photo's view count in step with
 * the page's visibility. updateLayout measures the caption from the bottom of the page upwards and
 * stores its geometry; imageArea gives the image what is left, and drawRect uses both.
 * Notifications about the photo lead to a new layout or just a redraw, and a double click or
 * Escape asks the window controller to go back.
 */
#include "media/PhotoView.h"

#include "media/ImageStatusText.h"
#include "media/PhotoImage.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "shell/DeviceResolution.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Photo.h"
#include "sync/records/RinkStore.h"

using platform::Notification;
using platform::NotificationCenter;
using platform::Rect;
using platform::TextAttributes;

namespace {

constexpr double margin = 12;
// The caption leaves this much of the page's width to the right free.
constexpr double captionRightSpace = 150;
constexpr double statusTextInset = 10;

const TextAttributes& titleAttributes() {
    static const TextAttributes title{platform::Font::systemFont(12), platform::Color::labelColor(),
                                      leftParagraphStyle()};
    return title;
}

const TextAttributes& descrAttributes() {
    static const TextAttributes descr{platform::Font::systemFont(9), platform::Color::secondaryLabelColor(),
                                      leftParagraphStyle()};
    return descr;
}

const TextAttributes& messageAttributes() {
    static const TextAttributes message{platform::Font::systemFont(10),
                                        platform::Color::secondaryLabelColor(), centeredParagraphStyle()};
    return message;
}

double textHeight(const std::string& text, double width, const TextAttributes& attributes) {
    // An empty text has height 0, which drawRect takes as the sign to skip it.
    if (text.empty()) return 0;
    return platform::TextLayout::boundingRectWithSize(text, {width, 0}, attributes,
                                                      platform::usesLineFragmentOrigin)
        .height;
}

} // namespace

PhotoView::PhotoView(const Rect& frame) : PagedView(frame) {
    setAcceptsFirstResponder(true);
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(this, NotificationName::photoChanged, nullptr, [this](const Notification& n) {
        // A changed photo may have a new title or description, so the caption is measured again. A
        // changed image needs only a redraw, because drawRect fetches the image each time.
        if (concernsPhoto(n)) updateLayout();
    });
    center.addObserver(this, NotificationName::photoImageChanged, nullptr, [this](const Notification& n) {
        if (concernsPhoto(n)) setNeedsDisplay();
    });
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [](const Notification&) { checkObservers("PhotoView"); });
}

PhotoView::~PhotoView() = default;

bool PhotoView::concernsPhoto(const Notification& notification) const {
    if (!photo) return false;
    const auto store = photo->rinkData.lock();
    const auto* photoID = notification.value<std::int64_t>("photoID");
    // The sender is compared as well as the number, so a photo with the same photoID in another
    // store does not match. A store that is gone or a notification without a photoID counts as no
    // match.
    return store && notification.object == store->notificationSender().get() && photoID &&
           *photoID == photo->photoID;
}

void PhotoView::setIsVisible(bool isVisible) {
    // Without this check a repeated call would raise or lower the count twice.
    if (isVisible == this->isVisible()) return;
    PagedView::setIsVisible(isVisible);
    if (!photo) return;
    if (isVisible)
        photo->startShowing();
    else
        photo->stopShowing();
}

void PhotoView::setCurrentPhoto(std::shared_ptr<Photo> currentPhoto) {
    if (currentPhoto == photo) return;
    // A hidden page holds its photo without a count; setIsVisible raises it when the page is
    // shown.
    if (isVisible()) {
        if (currentPhoto) currentPhoto->startShowing();
        if (photo) photo->stopShowing();
    }
    photo = std::move(currentPhoto);
    updateLayout();
}

void PhotoView::updateLayout() {
    if (const platform::Window* host = window()) dotsPerInch = deviceResolution(host);
    const Rect area = bounds();
    if (!photo) {
        titleTop = titleLines = descrTop = descrLines = 0;
        return setNeedsDisplay();
    }
    // On a page 800 wide the caption gets 800 - 24 - 150 = 626.
    const double width = area.width - 2 * margin - captionRightSpace;
    titleLines = textHeight(photo->title, width, titleAttributes());
    descrLines = textHeight(photo->descr, width, descrAttributes());
    const bool both = titleLines > 0 && descrLines > 0;
    captionSpace = titleLines + descrLines;
    // A photo without any text still reserves 13, so the image does not reach down to the margin.
    if (captionSpace == 0)
        captionSpace = 13;
    else if (both)
        captionSpace += 2;
    // With a page height of 600, a title of 15 and a description of 12, descrTop is 576, titleTop
    // is 559 and captionSpace is 29.
    descrTop = area.height - margin - descrLines;
    titleTop = descrTop - titleLines - (both ? 2 : 0);
    setNeedsDisplay();
}

Rect PhotoView::imageArea() const {
    const Rect area = bounds();
    // The 8 is the gap above the caption: in a page 600 high with a captionSpace of 29 the area is
    // 539 high and ends at 551, and the title starts at 559. It relies on the captionSpace of the
    // last updateLayout.
    return {margin, margin, area.width - 2 * margin, area.height - 2 * margin - captionSpace - 8};
}

void PhotoView::close() {
    PagedView::close();
    owner = nullptr;
}

void PhotoView::setNeedsDisplay() {
    if (isVisible()) PagedView::setNeedsDisplay();
}

void PhotoView::setNeedsDisplayInRect(const Rect& rect) {
    if (isVisible()) PagedView::setNeedsDisplayInRect(rect);
}

bool PhotoView::becomeFirstResponder() {
    setNeedsDisplay();
    return true;
}

bool PhotoView::resignFirstResponder() {
    setNeedsDisplay();
    return true;
}

void PhotoView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (isClosing()) return;
    context.setFillColor(contentBackgroundColor());
    context.fillRect(dirtyRect);
    if (!photo) return;
    const Rect area = imageArea();
    // Chosen anew at each drawing, so an image that has arrived since the last one appears without
    // a new layout.
    const PhotoImage shown = PhotoImage::inArea(*photo, area, dotsPerInch);
    if (shown.image)
        context.drawImage(*shown.image, shown.rect);
    else
        drawImageStatus(context, shown.status, area, statusTextInset, messageAttributes());
    // Must equal the width used in updateLayout, or the text would wrap differently from how it
    // was measured.
    const double width = bounds().width - 2 * margin - captionRightSpace;
    if (titleLines > 0)
        context.drawText(photo->title, {margin, titleTop, width, titleLines}, titleAttributes(),
                         platform::usesLineFragmentOrigin);
    if (descrLines > 0)
        context.drawText(photo->descr, {margin, descrTop + (titleLines > 0 ? 2 : 0), width, descrLines},
                         descrAttributes(), platform::usesLineFragmentOrigin);
}

void PhotoView::mouseDown(const platform::Event& event) {
    // Only the second click of a series goes back, and only from a page that has a photo; Escape
    // works on an empty page too.
    if (photo && event.clickCount == 2 && owner) owner->back();
}

void PhotoView::keyDown(const platform::Event& event) {
    // Other keys are left to PagedView. Escape is consumed even when there is no controller to go
    // back through.
    if (event.firstCharacter() != platform::FunctionKey::escape) return PagedView::keyDown(event);
    if (owner) owner->back();
}
