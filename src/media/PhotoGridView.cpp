/*
 * Lays out and draws a grid of photo cells whose contents a subclass supplies, and keeps the view
 * counts of the photos it shows. A data change goes through requestData, after which layout and
 * drawing stand still until the subclass's loadData passes beginLoad. adjustSize then turns the
 * items into rows and cells, which drawRect combines with the current items, so a load has to lay
 * out again before new data lands in the right cells. Hiding or closing the grid gives the counts
 * back.
 */
#include "media/PhotoGridView.h"

#include "media/ImageStatusText.h"
#include "media/PhotoImage.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/Window.h"
#include "shell/DeviceResolution.h"
#include "shell/NotificationHelpers.h"
#include "shell/SharedStyles.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Photo.h"

#include <algorithm>

using platform::Notification;
using platform::NotificationCenter;
using platform::Rect;
using platform::TextAttributes;

namespace {

constexpr double margin = 5;
constexpr double captionGap = 4;
constexpr double emptyTextHeight = 24;

TextAttributes attributes(double size, const platform::Color& color,
                          const std::shared_ptr<platform::ParagraphStyle>& style) {
    return {platform::Font::systemFont(size), color, style};
}

} // namespace

PhotoGridView::PhotoGridView(const Rect& frame) : View(frame) {
    setAcceptsFirstResponder(true);
}

// The callbacks registered in awakeFromNib capture this, so they must not outlive the view.
PhotoGridView::~PhotoGridView() {
    NotificationCenter::defaultCenter().removeObserver(this);
}

const TextAttributes& PhotoGridView::titleAttributes() {
    static const TextAttributes title = attributes(10, platform::Color::labelColor(), leftParagraphStyle());
    return title;
}

const TextAttributes& PhotoGridView::descrAttributes() {
    static const TextAttributes descr =
        attributes(9, platform::Color::secondaryLabelColor(), leftParagraphStyle());
    return descr;
}

const TextAttributes& PhotoGridView::messageAttributes() {
    static const TextAttributes message =
        attributes(9, platform::Color::secondaryLabelColor(), centeredParagraphStyle());
    return message;
}

// This work cannot move to the constructor: it calls pure virtual methods and needs the superview.
// The order counts too, since adjustSize does nothing once requestData has marked the view as
// awaiting data.
void PhotoGridView::awakeFromNib() {
    auto& center = NotificationCenter::defaultCenter();
    center.addObserver(this, frameDidChangeNotification, superview(),
                       [this](const Notification&) { adjustSize(); });
    reload.observe([this] { loadData(); });
    observe();
    center.addObserver(this, NotificationName::checkObservers, nullptr,
                       [this](const Notification&) { checkObservers(className()); });
    adjustSize();
    requestData();
    scrollToTop = true;
}

void PhotoGridView::setWindowController(MediaWindowProtocol* controller) {
    owner = controller;
    platform::Window* host = controller ? controller->window() : nullptr;
    if (host) activity.followMainState(this, host);
}

void PhotoGridView::requestData() {
    if (!closing) reload.needsData(shown);
}

// A loadData has to call this before adjustSize, which returns early for as long as the view
// awaits data.
bool PhotoGridView::beginLoad() {
    if (closing) return false;
    reload.loadStarted();
    return true;
}

void PhotoGridView::setVisible(bool visible) {
    if (visible == shown) return;
    shown = visible;
    if (!visible) return giveBackCounts();
    // A load put off while the grid was hidden is queued now; with none outstanding, a redraw is
    // enough.
    if (!reload.requestAwaitedLoad()) setNeedsDisplay();
    recountPhotos();
}

std::vector<std::shared_ptr<Photo>> PhotoGridView::shownPhotos() const {
    std::vector<std::shared_ptr<Photo>> photos;
    for (std::size_t index = 0; index < itemCount(); ++index)
        if (auto photo = itemPhoto(index)) photos.push_back(std::move(photo));
    return photos;
}

// The counts go to exactly the objects that were raised: a re-read collection brings new photo
// objects, and the old ones must still come down.
void PhotoGridView::recountPhotos() {
    if (!shown) return;
    std::vector<std::shared_ptr<Photo>> photos = shownPhotos();
    // Raising before lowering keeps a photo that is in both lists from passing through zero: its
    // count goes 1, 2, 1 instead of 1, 0, 1.
    for (const auto& photo : photos)
        photo->startShowing();
    for (const auto& photo : counted)
        photo->stopShowing();
    counted = std::move(photos);
}

void PhotoGridView::giveBackCounts() {
    // The exchange empties the list first, so closing a grid that is already hidden lowers nothing
    // twice.
    for (const auto& photo : std::exchange(counted, {}))
        photo->stopShowing();
}

void PhotoGridView::scrollToTopIfAsked() {
    if (!std::exchange(scrollToTop, false)) return;
    scrollPoint({0, 0});
}

// The caption is measured to the width of the image above it, so that width must be known first.
// Without a usable version it is 0.75 of the height, 150 for a height of 200, and must stay equal
// to the placeholder ratio that adjustSize passes to the layout.
GridItem PhotoGridView::layoutItem(std::size_t index) const {
    GridItem item;
    double imageWidth = 0.75 * height;
    if (const auto photo = itemPhoto(index))
        if (const auto version = chooseImageVersion(photo->versions, height, dotsPerInch.height)) {
            item.imageSize = versionSizeInCell(photo->versions[*version].size, height);
            imageWidth = item.imageSize->width;
        }
    if (hasCaptions()) item.captionHeight = captionHeight(index, imageWidth);
    return item;
}

void PhotoGridView::adjustSize() {
    if (reload.isAwaitingData() || !superview()) return;
    // Read before the items are built, because layoutItem picks versions by this resolution.
    if (const platform::Window* host = window()) dotsPerInch = deviceResolution(host);
    const Rect visible = superview()->bounds();
    const double cellInset = inset();
    std::vector<GridItem> items;
    for (std::size_t index = 0; index < itemCount(); ++index)
        items.push_back(layoutItem(index));
    grid = GridLayout::forItems(items, {height, cellInset, margin, margin, 0.75, captionGap}, visible.width,
                                visible.height);
    const Rect current = frame();
    // The width follows the clip view and the height follows the rows; the origin is kept, and an
    // unchanged size leaves the frame alone.
    if (current.width != visible.width || current.height != grid.height)
        setFrame({current.x, current.y, visible.width, grid.height});
}

void PhotoGridView::setNeedsDisplayForItem(std::size_t index) {
    if (index < grid.cells.size()) setNeedsDisplayInRect(grid.cells[index]);
}

void PhotoGridView::close() {
    // After this the view stays inert: closing makes requestData, beginLoad and drawRect return at
    // once.
    NotificationCenter::defaultCenter().removeObserver(this);
    giveBackCounts();
    shown = false;
    owner = nullptr;
    closing = true;
}

// The frame colour in drawRect depends on the activity, so without a selection there is nothing to
// repaint.
void PhotoGridView::redrawSelection() {
    if (hasSelection()) setNeedsDisplay();
}

bool PhotoGridView::becomeFirstResponder() {
    activity.becomeFirstResponder(window());
    return true;
}

bool PhotoGridView::resignFirstResponder() {
    activity.resignFirstResponder();
    return true;
}

void PhotoGridView::drawRect(platform::GraphicsContext& context, const Rect& dirtyRect) {
    if (closing || reload.isAwaitingData()) return;
    context.setFillColor(contentBackgroundColor());
    context.fillRect(dirtyRect);
    const Rect area = bounds();
    if (const auto text = emptyText()) {
        context.drawText(*text, {0, (area.height - emptyTextHeight) / 2, area.width, emptyTextHeight},
                         centeredSecondaryTextAttributes(), platform::usesLineFragmentOrigin);
        return;
    }
    // The items may have changed in number since the last layout, so only indexes valid in both
    // are drawn.
    const std::size_t count = std::min(itemCount(), grid.cells.size());
    // The last row is the sentinel and only closes the one before it: first indexes 0, 4 and 6
    // draw items 0 to 3, then 4 and 5. Writing row + 1 on the left also handles an empty list,
    // where size() - 1 would wrap around.
    for (std::size_t row = 0; row + 1 < grid.rows.size(); ++row) {
        const double top = grid.rows[row].yOffset;
        const double bottom = grid.rows[row + 1].yOffset;
        if (bottom < dirtyRect.minY() || top > dirtyRect.maxY()) continue;
        for (std::size_t index = grid.rows[row].startIndex;
             index < std::min(grid.rows[row + 1].startIndex, count); ++index) {
            const Rect& cell = grid.cells[index];
            if (!cell.intersects(dirtyRect)) continue;
            drawCell(context, index, cell, grid.rows[row].captionBoundary);
            if (!isSelected(index)) continue;
            context.setFillColor(activity.isActive() ? selectedContentColor()
                                                     : inactiveSelectedContentFrameColor());
            context.frameRect(cell, 2);
        }
    }
}

void PhotoGridView::drawCell(platform::GraphicsContext& context, std::size_t index, const Rect& cell,
                             double captionBoundary) const {
    const double i = inset();
    // The boundary is measured from the row's top and includes the upper inset, so with an inset
    // of 5 a boundary of 205 leaves 200 for the image. The caption below starts at 209 from the
    // cell's top.
    const Rect imageArea{cell.x + i, cell.y + i, cell.width - 2 * i, captionBoundary - i};
    std::string status = missingPhotoText();
    Rect statusFrame = imageArea;
    if (const auto photo = itemPhoto(index)) {
        const PhotoImage shown = PhotoImage::inArea(*photo, imageArea, dotsPerInch);
        status = shown.status;
        // A status takes the place the image would have had; only a photo without a usable version
        // uses the whole image area.
        if (!shown.rect.isEmpty()) statusFrame = shown.rect;
        if (shown.image) context.drawImage(*shown.image, shown.rect);
    }
    if (!status.empty()) drawImageStatus(context, status, statusFrame, i, messageAttributes());
    if (hasCaptions()) drawCaption(context, index, cell, cell.y + captionBoundary + captionGap);
}
