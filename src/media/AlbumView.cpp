/*
 * Shows the photos of one album as a grid and keeps one photo selected. Notifications from the
 * album's rink ask for a reload or redraw one cell; loadData copies the photos into the list that
 * the base class reads through the overrides here. The notification handlers, the mouse and the
 * keys share the album, the list and the selection. The selection is held as an object but looked
 * up again by ID on a reload, which can bring new objects.
 */
#include "media/AlbumView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/TextLayout.h"
#include "shell/ViewScrolling.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"
#include "sync/records/Photo.h"
#include "sync/records/PhotoAlbum.h"
#include "sync/rink/RinkData.h"

#include <algorithm>

using platform::Notification;
using platform::Rect;
using platform::TextLayout;

namespace {

double textHeight(const std::string& text, double width, const platform::TextAttributes& attributes) {
    if (text.empty()) return 0;
    return TextLayout::boundingRectWithSize(text, {width, 0}, attributes, platform::usesLineFragmentOrigin)
        .height;
}

} // namespace

AlbumView::~AlbumView() = default;

void AlbumView::observe() {
    auto& center = platform::NotificationCenter::defaultCenter();
    center.addObserver(this, NotificationName::photoCollectionChanged, nullptr,
                       [this](const Notification& n) {
                           if (concernsAlbum(n)) requestData();
                       });
    center.addObserver(this, NotificationName::photoAlbumChanged, nullptr, [this](const Notification& n) {
        const auto* albumID = n.value<std::int64_t>("albumID");
        // concernsAlbum is tested first: it is true only when there is an album, so album can be
        // read after it.
        if (concernsAlbum(n) && albumID && *albumID == album->albumID) requestData();
    });
    center.addObserver(this, NotificationName::photoChanged, nullptr, [this](const Notification& n) {
        const auto* photoID = n.value<std::int64_t>("photoID");
        // A photo that the grid does not show needs no reload.
        if (concernsAlbum(n) && photoID && positionOf(*photoID)) requestData();
    });
    center.addObserver(this, NotificationName::photoImageChanged, nullptr, [this](const Notification& n) {
        const auto* photoID = n.value<std::int64_t>("photoID");
        if (!concernsAlbum(n) || !photoID) return;
        // One cell is drawn again; the list and the layout stay.
        if (const auto position = positionOf(*photoID)) setNeedsDisplayForItem(*position);
    });
}

// Null without an album, when its rink is gone, or when that is no RinkData; a result that is not
// null proves that album is set.
std::shared_ptr<RinkData> AlbumView::store() const {
    return album ? std::dynamic_pointer_cast<RinkData>(album->rinkData.lock()) : nullptr;
}

bool AlbumView::concernsAlbum(const Notification& notification) const {
    const auto rink = store();
    return rink && notification.object == rink->notificationSender().get();
}

// Cells follow the photo list, which leaves out the album's IDs that the rink lacks.
std::optional<std::size_t> AlbumView::positionOf(std::int64_t photoID) const {
    const auto found = std::find_if(photos.begin(), photos.end(),
                                    [photoID](const auto& photo) { return photo->photoID == photoID; });
    if (found == photos.end()) return std::nullopt;
    return std::size_t(found - photos.begin());
}

void AlbumView::setCurrentAlbum(const std::shared_ptr<PhotoAlbum>& currentAlbum) {
    if (currentAlbum == album) return;
    // A re-read collection brings the same album as a new object: only another one scrolls to the top.
    if (!album || !currentAlbum || album->albumID != currentAlbum->albumID) setScrollToTop();
    album = currentAlbum;
    requestData();
}

void AlbumView::loadData() {
    if (!beginLoad()) return;
    Photos loaded;
    // A rink implies an album, so album needs no test of its own.
    if (const auto rink = store())
        for (const std::int64_t photoID : album->photoIDs)
            if (auto photo = rink->photoForID(photoID)) loaded.push_back(std::move(photo));
    photos = std::move(loaded);
    recountPhotos();
    // The layout takes its item count from photos, so it comes after the new list is in place.
    adjustSize();
    setNeedsDisplay();
    // After the new list is laid out, so that the selection scrolls to its new cell.
    const auto rink = store();
    // The lookup goes to the rink, not to the album, so a photo that left the album can stay
    // selected without a cell; one the rink lacks is deselected.
    selectPhoto(selected && rink ? rink->photoForID(selected->photoID) : nullptr);
    // Last, so that a wanted scroll to the top wins over the scroll to the selected cell.
    scrollToTopIfAsked();
}

void AlbumView::selectPhoto(const std::shared_ptr<Photo>& photo) {
    if (photo != selected) {
        selected = photo;
        setNeedsDisplay();
        postNotification(NotificationName::selectionChanged, this);
    }
    // Reached for an unchanged selection too, so a reload or another click brings the cell back
    // into view.
    if (!selected) return;
    const auto position = positionOf(selected->photoID);
    if (!position || *position >= layout().cells.size()) return;
    const Rect& cell = layout().cells[*position];
    scrollRangeToVisible(*this, cell.y, cell.height, true);
}

std::optional<std::string> AlbumView::emptyText() const {
    // An album with IDs gives no text even when the rink has none of these photos.
    if (album && !album->photoIDs.empty()) return std::nullopt;
    return "No Photos";
}

double AlbumView::captionHeight(std::size_t index, double imageWidth) const {
    const Photo& photo = *photos[index];
    const double title = textHeight(photo.title, imageWidth, titleAttributes());
    const double descr = textHeight(photo.descr, imageWidth, descrAttributes());
    // The point between the two texts counts only when both are there: heights of 12 and 10 give
    // 23, a title of 12 alone gives 12.
    return title + descr + (title > 0 && descr > 0 ? 1 : 0);
}

void AlbumView::drawCaption(platform::GraphicsContext& context, std::size_t index, const Rect& cell,
                            double captionTop) const {
    const Photo& photo = *photos[index];
    const double i = inset();
    const double width = cell.width - 2 * i;
    double y = captionTop;
    for (const auto& [text, attributes] :
         {std::pair{&photo.title, &titleAttributes()}, std::pair{&photo.descr, &descrAttributes()}}) {
        if (text->empty()) continue;
        const double height = textHeight(*text, width, *attributes);
        context.drawText(*text, {cell.x + i, y, width, height}, *attributes,
                         platform::usesLineFragmentOrigin);
        y += height + 1;
    }
}

void AlbumView::mouseDown(const platform::Event& event) {
    const auto index = photoIndexAtPoint(event.location);
    if (!album || !index || *index >= photos.size()) return selectPhoto(nullptr);
    const auto& photo = photos[*index];
    // A command-click on the selected photo takes the selection away, as a click outside the
    // photos does.
    if (event.hasModifier(platform::Modifier::command) && photo == selected) return selectPhoto(nullptr);
    selectPhoto(photo);
}

void AlbumView::mouseUp(const platform::Event& event) {
    // The first click's photo is kept, so that a quick click on one photo and then on another does
    // not open the second.
    if (event.clickCount == 1) firstClickPhoto = selected;
    if (event.clickCount != 2 || !selected || selected != firstClickPhoto) return;
    if (layout().rowAt(event.location.y)) openSelectedPhoto();
}

// A selection kept from another album has no place in this one and does not open.
void AlbumView::openSelectedPhoto() {
    if (windowController() && selected && positionOf(selected->photoID))
        windowController()->openPhoto(selected);
}

void AlbumView::keyDown(const platform::Event& event) {
    const char32_t key = event.firstCharacter();
    if (key == platform::FunctionKey::escape) {
        if (windowController()) windowController()->back();
        return;
    }
    if ((key == U'\r' || key == 3) && selected) return openSelectedPhoto();
    const bool left = key == platform::FunctionKey::leftArrow;
    if (album && !photos.empty() && (left || key == platform::FunctionKey::rightArrow)) {
        // With nothing selected, left starts at the last photo and right at the first.
        if (!selected) return selectPhoto(left ? photos.back() : photos.front());
        const auto position = positionOf(selected->photoID);
        if (position && left && *position > 0) return selectPhoto(photos[*position - 1]);
        // At index 4 of 5 photos, right finds 4 + 1 < 5 false and the key goes on to the base
        // class.
        if (position && !left && *position + 1 < photos.size()) return selectPhoto(photos[*position + 1]);
    }
    PhotoGridView::keyDown(event);
}
