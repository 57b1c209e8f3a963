#pragma once

#include "media/PhotoGridView.h"
#include "platform/core/InstanceCounted.h"

#include <memory>
#include <vector>

class PhotoAlbum;
class RinkData;

// The grid of a rink's photo albums in the photos pane: each album's cover (its first photo) at
// the photo height and, above 100 points, its photo count, title and description. An album is
// selected by click or the arrow keys and opened by double click, Return or Enter.
class GalleryView final : public PhotoGridView, platform::InstanceCounted<GalleryView> {
public:
    using Albums = std::vector<std::shared_ptr<PhotoAlbum>>;

    using PhotoGridView::PhotoGridView;
    ~GalleryView() override;

    // Not owned; another rink reloads the view.
    std::shared_ptr<RinkData> rinkData() const { return rink.lock(); }
    void setRinkData(const std::shared_ptr<RinkData>& rinkData);
    const Albums& albumList() const { return albums; }
    const std::shared_ptr<PhotoAlbum>& selectedAlbum() const { return selected; }
    // Redraws and posts "selection changed" when the selection changes.
    void selectAlbum(const std::shared_ptr<PhotoAlbum>& album);
    // The album's first photo, looked up in the album's rink; none without one.
    static std::shared_ptr<Photo> coverOf(const PhotoAlbum& album);

    // The index of the album whose cell holds the point (view coordinates), borders included.
    std::optional<std::size_t> albumIndexAtPoint(platform::Point point) const {
        return layout().itemAt(point);
    }

    void loadData() override;
    void keyDown(const platform::Event& event) override;
    void mouseDown(const platform::Event& event) override;

protected:
    void observe() override;
    std::string className() const override { return "GalleryView"; }
    std::size_t itemCount() const override { return albums.size(); }
    std::shared_ptr<Photo> itemPhoto(std::size_t index) const override { return coverOf(*albums[index]); }
    double inset() const override { return hasCaptions() ? 5 : 1; }
    double captionHeight(std::size_t index, double imageWidth) const override;
    void drawCaption(platform::GraphicsContext& context, std::size_t index, const platform::Rect& cell,
                     double captionTop) const override;
    bool isSelected(std::size_t index) const override { return selected && albums[index] == selected; }
    bool hasSelection() const override { return selected != nullptr; }
    std::optional<std::string> emptyText() const override;
    std::string missingPhotoText() const override { return "Empty Album"; }

private:
    bool concernsRink(const platform::Notification& notification) const;
    // The first album whose cover has the notification's "photoID".
    std::optional<std::size_t> albumWithCover(const platform::Notification& notification) const;
    void openSelectedAlbum();

    std::weak_ptr<RinkData> rink;
    Albums albums;
    std::shared_ptr<PhotoAlbum> selected;
};
