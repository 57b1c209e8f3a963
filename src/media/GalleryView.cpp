/*
 * Shows one rink's albums, each by its first photo, and keeps them in step with notifications. A
 * change of the rink, its photo collection or a cover asks for a reload; loadData then replaces
 * the album list, redoes the layout and restores the selection by album ID. A cover's new image
 * only redraws its cell. Clicks and arrow keys go through selectAlbum, which announces the change,
 * while opening is left to the window controller. The overrides read the album list, so it must be
 * set before the layout is redone.
 */
#include "media/GalleryView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/Photo.h"
#include "sync/records/PhotoAlbum.h"
#include "sync/rink/RinkData.h"

#include <algorithm>
#include <string>

using platform::Notification;
using platform::Rect;
using platform::TextLayout;

namespace {

constexpr double countGap = 6;

// Empty text has no height, so a missing title or description takes no room in the caption.
double textHeight(const std::string& text, double width, const platform::TextAttributes& attributes) {
    if (text.empty()) return 0;
    return TextLayout::boundingRectWithSize(text, {width, 0}, attributes, platform::usesLineFragmentOrigin)
        .height;
}

} // namespace

GalleryView::~GalleryView() = default;

void GalleryView::observe() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, NotificationName::photoCollectionChanged, nullptr,
                       [this](const Notification& n) {
                           if (concernsRink(n)) requestData();
                       });
    center.addObserver(this, NotificationName::photoChanged, nullptr, [this](const Notification& n) {
        if (albumWithCover(n)) requestData();
    });
    center.addObserver(this, NotificationName::photoImageChanged, nullptr, [this](const Notification& n) {
        if (const auto index = albumWithCover(n)) setNeedsDisplayForItem(*index);
    });
}

std::shared_ptr<Photo> GalleryView::coverOf(const PhotoAlbum& album) {
    const auto store = std::dynamic_pointer_cast<RinkData>(album.rinkData.lock());
    if (!store || album.photoIDs.empty()) return nullptr;
    return store->photoForID(album.photoIDs.front());
}

bool GalleryView::concernsRink(const Notification& notification) const {
    const auto shown = rink.lock();
    return shown && notification.object == shown->notificationSender().get();
}

// The sender is checked before the covers are compared, so an equal photo ID sent by another rink
// matches nothing here.
std::optional<std::size_t> GalleryView::albumWithCover(const Notification& notification) const {
    const auto* photoID = notification.value<std::int64_t>("photoID");
    if (!photoID || !concernsRink(notification)) return std::nullopt;
    for (std::size_t index = 0; index < albums.size(); ++index)
        if (const auto cover = coverOf(*albums[index]); cover && cover->photoID == *photoID) return index;
    return std::nullopt;
}

void GalleryView::setRinkData(const std::shared_ptr<RinkData>& rinkData) {
    // The old rink is locked before the member is overwritten, as the comparison below needs both.
    const auto old = rink.lock();
    rink = rinkData;
    if (rinkData != old) requestData();
}

void GalleryView::loadData() {
    if (!beginLoad()) return;
    Albums loaded;
    if (const auto shown = rink.lock()) {
        if (!shown->photosFileRead()) shown->readPhotoCollectionFile();
        if (auto cache = shown->albumListCache()) loaded = std::move(*cache);
    }
    albums = std::move(loaded);
    recountPhotos();
    adjustSize();
    setNeedsDisplay();
    const auto shown = rink.lock();
    // The reloaded list may hold another object for the same album, so the selection is looked up
    // again by ID. Without a rink it is cleared.
    selectAlbum(selected && shown ? shown->albumForID(selected->albumID) : nullptr);
    scrollToTopIfAsked();
}

// Compares objects, not IDs, so a new object for the same album counts as a change. The member is
// set before posting, so an observer that asks for the selection gets the new one.
void GalleryView::selectAlbum(const std::shared_ptr<PhotoAlbum>& album) {
    if (album == selected) return;
    selected = album;
    setNeedsDisplay();
    postNotification(NotificationName::selectionChanged, this);
}

std::optional<std::string> GalleryView::emptyText() const {
    if (!albums.empty()) return std::nullopt;
    return rink.lock() ? "No Albums" : "No Rink Selected";
}

// Must use the same widths and spacing as drawCaption. At an image width of 150, a count 14 wide
// leaves 130 after the gap of 6; a title 16 high and a description 14 high then make 31 with the
// point between them.
double GalleryView::captionHeight(std::size_t index, double imageWidth) const {
    const PhotoAlbum& album = *albums[index];
    const double countWidth =
        TextLayout::boundingRectWithSize(std::to_string(album.photoIDs.size()), {imageWidth, 0},
                                         descrAttributes(), platform::usesLineFragmentOrigin)
            .width;
    const double width = imageWidth - countWidth - countGap;
    const double title = textHeight(album.title, width, titleAttributes());
    const double descr = textHeight(album.descr, width, descrAttributes());
    return title + descr + (title > 0 && descr > 0 ? 1 : 0);
}

void GalleryView::drawCaption(platform::GraphicsContext& context, std::size_t index, const Rect& cell,
                              double captionTop) const {
    const PhotoAlbum& album = *albums[index];
    const double i = inset();
    const double imageWidth = cell.width - 2 * i;
    const std::string count = std::to_string(album.photoIDs.size());
    const Rect countRect = TextLayout::boundingRectWithSize(count, {imageWidth, 0}, descrAttributes(),
                                                            platform::usesLineFragmentOrigin);
    // The count is right-aligned within the inset: in a cell from 100 to 260 with inset 5, a count
    // 14 wide starts at 241, and the texts on its left run from 105 to 235.
    context.drawText(count,
                     {cell.maxX() - i - countRect.width, captionTop, countRect.width, countRect.height},
                     descrAttributes(), platform::usesLineFragmentOrigin);
    const double width = imageWidth - countRect.width - countGap;
    double y = captionTop;
    for (const auto& [text, attributes] :
         {std::pair{&album.title, &titleAttributes()}, std::pair{&album.descr, &descrAttributes()}}) {
        if (text->empty()) continue;
        const double height = textHeight(*text, width, *attributes);
        context.drawText(*text, {cell.x + i, y, width, height}, *attributes,
                         platform::usesLineFragmentOrigin);
        y += height + 1;
    }
}

void GalleryView::mouseDown(const platform::Event& event) {
    const auto index = albumIndexAtPoint(event.location);
    // A click outside the cells clears the selection.
    if (!index) return selectAlbum(nullptr);
    // A layout that a pending reload has not yet redone may name a cell the list lacks.
    if (*index >= albums.size()) return;
    const auto album = albums[*index];
    selectAlbum(album);
    // Only the second click opens the album, so a third click in a row does not open it again.
    if (event.clickCount == 2 && windowController()) windowController()->openAlbum(album);
}

void GalleryView::openSelectedAlbum() {
    if (windowController()) windowController()->openAlbum(selected);
}

void GalleryView::keyDown(const platform::Event& event) {
    const char32_t key = event.firstCharacter();
    const auto found = std::find(albums.begin(), albums.end(), selected);
    const bool listed = selected && found != albums.end();
    const auto position = std::size_t(found - albums.begin());
    // Return arrives as '\r' and Enter as character 3.
    if ((key == U'\r' || key == 3) && selected) return openSelectedAlbum();
    // Without a selection, left starts at the last album and right at the first. At either end, or
    // when the selected album is no longer listed, the key goes on to the base class: with three
    // albums, right at position 2 fails the test 3 < 3.
    if (key == platform::FunctionKey::leftArrow && !albums.empty()) {
        if (!selected) return selectAlbum(albums.back());
        if (listed && position > 0) return selectAlbum(albums[position - 1]);
    }
    if (key == platform::FunctionKey::rightArrow && !albums.empty()) {
        if (!selected) return selectAlbum(albums.front());
        if (listed && position + 1 < albums.size()) return selectAlbum(albums[position + 1]);
    }
    PhotoGridView::keyDown(event);
}
