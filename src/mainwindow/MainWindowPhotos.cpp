/*
 * Moves the photos pane between its gallery of albums, one album and a single photo in a pager.
 * openAlbum and openPhoto go down a level, back and showPhotoGallery go up, and all of them pass
 * through showPhotoViews, which keeps photoViewOption and the visible view in step. The pager's
 * pages are filled from currentAlbum and photoIndex, so both are set before the pages reload. A
 * change in the collection replaces the album with its re-read form and goes back to the gallery
 * if it is gone.
 */
#include "mainwindow/MainWindowController.h"

#include "mainwindow/GridHeight.h"
#include "media/AlbumView.h"
#include "media/GalleryView.h"
#include "media/PhotoView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "shell/PagingView.h"
#include "sync/records/Photo.h"
#include "sync/records/PhotoAlbum.h"

#include <algorithm>

void MainWindowController::wirePhotosPane() {
    backButton->setAction([this](platform::Button&) { back(); });
    sizeSlider->setAction([this](platform::Slider& moved) { adjustPhotoSize(moved); });
}

// Only the views of the photos pane on screen count as shown: a gallery shown behind another
// pane would hold its covers' view counts and reload for nobody.
void MainWindowController::showPhotoViews(PhotoViewOption option) {
    photoViewOption = option;
    galleryScrollView->setHidden(option != PhotoViewOption::gallery);
    albumScrollView->setHidden(option != PhotoViewOption::album);
    photoScrollView->setHidden(option != PhotoViewOption::single);
    // While another pane is up, the option still changes but all three views are told they are off
    // screen. setPaneContentVisible turns on the right one when the photos pane returns.
    const bool onScreen = currentPaneKind_ == MainWindowPane::photos;
    galleryView->setVisible(onScreen && option == PhotoViewOption::gallery);
    albumView->setVisible(onScreen && option == PhotoViewOption::album);
    photoPagingView->setVisible(onScreen && option == PhotoViewOption::single);
    // The pager's scroll view was resized while hidden, which told its pager nothing.
    if (option == PhotoViewOption::single) photoPagingView->layoutPages();
}

void MainWindowController::focusPhotoView(platform::View* view) {
    // The option can change behind another pane, as when setCurrentRink goes back to the gallery,
    // and must not take the keyboard focus from it.
    if (currentPaneKind_ == MainWindowPane::photos) window()->makeFirstResponder(view);
}

void MainWindowController::openAlbum(const std::shared_ptr<PhotoAlbum>& album) {
    currentAlbum = album;
    albumView->setCurrentAlbum(album);
    showPhotoViews(PhotoViewOption::album);
    updatePaneHeader();
    focusPhotoView(albumView);
}

// A photo of another album has no place in this one's pages: it does not open.
void MainWindowController::openPhoto(const std::shared_ptr<Photo>& photo) {
    if (!currentAlbum || !photo) return;
    const auto& photoIDs = currentAlbum->photoIDs;
    const auto found = std::find(photoIDs.begin(), photoIDs.end(), photo->photoID);
    if (found == photoIDs.end()) return;
    // The index is the photo's place in the album: in an album of 7, 9 and 12, photo 9 gets index
    // 1.
    photoIndex = found - photoIDs.begin();
    // The fill reads photoIndex, so the reload comes after it is set, and before the pager's
    // current view is given the focus.
    photoPagingView->reloadPages();
    showPhotoViews(PhotoViewOption::single);
    updatePaneHeader();
    focusPhotoView(photoPagingView->currView());
}

void MainWindowController::backInPhotosPane() {
    switch (photoViewOption) {
    case PhotoViewOption::single: {
        const auto* page = static_cast<const PhotoView*>(photoPagingView->currView());
        // Taken before clearPhotoPages, which sets the page's photo to null. The shared pointer
        // keeps the photo for the album's selection.
        const std::shared_ptr<Photo> shown = page ? page->currentPhoto() : nullptr;
        showPhotoViews(PhotoViewOption::album);
        albumView->selectPhoto(shown);
        clearPhotoPages();
        updatePaneHeader();
        focusPhotoView(albumView);
        break;
    }
    case PhotoViewOption::album:
        showPhotoViews(PhotoViewOption::gallery);
        updatePaneHeader();
        focusPhotoView(galleryView);
        break;
    case PhotoViewOption::gallery:
        break;
    }
}

void MainWindowController::showPhotoGallery() {
    // Tested before showPhotoViews overwrites the option. Only the single view has pages to clear.
    if (photoViewOption == PhotoViewOption::single) clearPhotoPages();
    showPhotoViews(PhotoViewOption::gallery);
    updatePaneHeader();
    focusPhotoView(galleryView);
}

void MainWindowController::clearPhotoPages() {
    // Neighbouring pages hold photos too, so all the pager's pages let go of theirs.
    for (PagedView* page : photoPagingView->pagedViews())
        static_cast<PhotoView&>(*page).setCurrentPhoto(nullptr);
}

void MainWindowController::photoCollectionChanged(const platform::Notification& notification) {
    if (!concernsRink(notification)) return;
    // The info pane is refreshed as a whole; a pane other than info or photos has nothing to
    // update here.
    if (currentPaneKind_ == MainWindowPane::info) return updateInfoPane();
    if (currentPaneKind_ != MainWindowPane::photos) return;
    if (photoViewOption != PhotoViewOption::gallery) {
        // The album on show is found again in the re-read collection, by the gallery's selection.
        galleryView->loadData();
        const std::shared_ptr<PhotoAlbum> album = galleryView->selectedAlbum();
        // The album did not survive the re-read, so the pane goes back to the gallery, which also
        // clears any photo pages.
        if (!album) return showPhotoGallery();
        currentAlbum = album;
        albumView->setCurrentAlbum(album);
        if (photoViewOption == PhotoViewOption::single) {
            // If the album shrinks from five photos to three, index 4 becomes 2. An album left
            // empty gives -1, for which fillPhotoPage sets no photo.
            photoIndex = std::min<std::int64_t>(photoIndex, std::int64_t(album->photoIDs.size()) - 1);
            photoPagingView->reloadPages();
        }
    }
    updatePaneHeader();
}

void MainWindowController::adjustPhotoSize(const platform::Slider& slider) {
    const double height = slider.doubleValue();
    if (currentPaneKind_ != MainWindowPane::photos || photoViewOption == PhotoViewOption::single) return;
    // The cast gives both branches the common base type, so that one reference can stand for
    // either grid.
    PhotoGridView& grid =
        photoViewOption == PhotoViewOption::gallery ? static_cast<PhotoGridView&>(*galleryView) : *albumView;
    setGridHeight(grid, &PhotoGridView::photoHeight, &PhotoGridView::setPhotoHeight, height);
}
