#pragma once

#include "media/PhotoGridView.h"
#include "platform/core/InstanceCounted.h"

#include <cstdint>
#include <memory>
#include <vector>

class PhotoAlbum;
class RinkData;

// The grid of one album's photos in the photos pane: each photo at the photo height and, above
// 100 points, its title and description. A photo is selected by click or the arrow keys (and
// scrolled into view), opened by a double click on it, Return or Enter; Escape goes back.
class AlbumView final : public PhotoGridView, platform::InstanceCounted<AlbumView> {
public:
    using Photos = std::vector<std::shared_ptr<Photo>>;

    using PhotoGridView::PhotoGridView;
    ~AlbumView() override;

    const std::shared_ptr<PhotoAlbum>& currentAlbum() const { return album; }
    // Another album object reloads the view, another album scrolls to its top; the selection stays.
    void setCurrentAlbum(const std::shared_ptr<PhotoAlbum>& currentAlbum);
    // The album's photos that its rink has, in album order.
    const Photos& photoList() const { return photos; }
    const std::shared_ptr<Photo>& selectedPhoto() const { return selected; }
    // Redraws and posts "selection changed" when the selection changes; scrolls the photo's cell
    // into view when the album shows it.
    void selectPhoto(const std::shared_ptr<Photo>& photo);

    // The index of the photo whose cell holds the point (view coordinates), borders included.
    std::optional<std::size_t> photoIndexAtPoint(platform::Point point) const {
        return layout().itemAt(point);
    }

    void loadData() override;
    void keyDown(const platform::Event& event) override;
    void mouseDown(const platform::Event& event) override;
    void mouseUp(const platform::Event& event) override;

protected:
    void observe() override;
    std::string className() const override { return "AlbumView"; }
    std::size_t itemCount() const override { return photos.size(); }
    std::shared_ptr<Photo> itemPhoto(std::size_t index) const override { return photos[index]; }
    double inset() const override { return hasCaptions() ? 5 : 2; }
    double captionHeight(std::size_t index, double imageWidth) const override;
    void drawCaption(platform::GraphicsContext& context, std::size_t index, const platform::Rect& cell,
                     double captionTop) const override;
    bool isSelected(std::size_t index) const override { return selected && photos[index] == selected; }
    bool hasSelection() const override { return selected != nullptr; }
    std::optional<std::string> emptyText() const override;
    std::string missingPhotoText() const override { return "No Image"; }

private:
    std::shared_ptr<RinkData> store() const;
    bool concernsAlbum(const platform::Notification& notification) const;
    // The position of the ID in the album's photo IDs.
    std::optional<std::size_t> positionOf(std::int64_t photoID) const;
    void openSelectedPhoto();

    std::shared_ptr<PhotoAlbum> album;
    Photos photos;
    std::shared_ptr<Photo> selected;
    std::shared_ptr<Photo> firstClickPhoto;
};
