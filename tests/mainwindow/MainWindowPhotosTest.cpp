/*
 * Checks the photos pane as it moves between three levels, gallery, album and single photo, by
 * double clicks, the Escape key and the back button. The controller keeps the level, the current
 * album and the photo index, and shows the scroll view that matches. Views on screen hold a count
 * on the photos they show, so the tests follow those counts as well as the header and the visible
 * flags. They also replace the photo collection, change the rink and move the size slider to see
 * what is kept. A grid gets its data asynchronously and must be loaded before its cells are
 * clicked.
 */
#include "SampleMainWindowFixture.h"

#include "mainwindow/MainWindowController.h"

#include "media/AlbumView.h"
#include "media/GalleryView.h"
#include "media/PhotoView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "shell/PagingView.h"
#include "shell/SharedStyles.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/records/Photo.h"
#include "sync/records/PhotoAlbum.h"
#include "sync/rink/RinkFileEncoder.h"

#include <QTest>

namespace {

constexpr std::int64_t harborview = 101;
constexpr std::int64_t cedarHollow = 205;

// A shown main window on the photos pane of the sample's first rink: the gallery of its albums
// "Around the Arena" (photos 11, 16, 15) and "Events" (12, 13, 14).
class MainWindowPhotosTest : public fixture::SampleMainWindowTest {
protected:
    // Calls DataModelTest's set-up and opens the window itself, so that the appearance is set up
    // before the window exists. The gallery fills asynchronously, hence the wait before its albums
    // are counted.
    void SetUp() override {
        fixture::DataModelTest::SetUp();
        setUpAppearance();
        openMainWindow();
        controller->window()->makeKeyAndOrderFront();
        controller->setCurrentRink(model->rinkInfo(harborview));
        controller->switchToPane(MainWindowPane::photos);
        loaded(gallery());
        ASSERT_EQ(gallery().albumList().size(), 2u);
    }

    GalleryView& gallery() const { return *controller->galleryView; }
    AlbumView& album() const { return *controller->albumView; }
    PagingView& pager() const { return *controller->photoPagingView; }
    RinkData& rink() const { return *controller->currentRinkData(); }

    // Each pass settles pending work and then asks the grid, until it has its data. A timeout
    // fails the test but returns only from this helper.
    void loaded(const PhotoGridView& grid) {
        ASSERT_TRUE(support::runLoopUntil([&] {
            settle();
            return !grid.isAwaitingData();
        }));
    }
    // The cell comes from the grid's present layout, so the point has to be worked out anew after
    // the size or the content changes.
    static QPoint centre(const PhotoGridView& grid, std::size_t index) {
        const platform::Rect cell = grid.layout().cells.at(index);
        return {int(cell.midX()), int(cell.midY())};
    }
    // Sends a click, a double click and a release to the centre of one cell, then drains the main
    // thread so that work posted by the gesture has run before the caller checks.
    static void doubleClick(const PhotoGridView& grid, std::size_t index) {
        QWidget* widget = grid.widget();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre(grid, index));
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, centre(grid, index));
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, centre(grid, index));
        support::drainMainThread();
    }
    static void press(const platform::View& view, Qt::Key key) {
        QTest::keyClick(view.widget(), key);
        support::drainMainThread();
    }
    // Lists the previous, current and next page in that order, with 0 for a page that has no
    // photo. The only photo of an album, 12, reads as 0, 12, 0.
    std::vector<std::int64_t> pagePhotoIDs() const {
        std::vector<std::int64_t> ids;
        for (PagedView* page : {pager().prevView(), pager().currView(), pager().nextView()}) {
            const auto& photo = static_cast<PhotoView*>(page)->currentPhoto();
            ids.push_back(photo ? photo->photoID : 0);
        }
        return ids;
    }
    std::string header() const { return controller->photoNumberField->stringValue(); }

    // The pane from the gallery to the second photo of "Events", by double clicks.
    void openSecondEventsPhoto() {
        // Gallery cell 1 is "Events", and cell 1 of its grid is photo 13. The album has to be
        // loaded in between, because the second double click needs its cells.
        doubleClick(gallery(), 1);
        loaded(album());
        doubleClick(album(), 1);
    }

    // The photo collection replaced by one with these albums of photos 12, 13 and 14.
    void republish(const std::vector<fixture::IdGroup>& albums) {
        // The body begins with a double, which has to be read off before parsePhotoCollection gets
        // the rest. Draining afterwards lets the window take in the new collection before the
        // caller checks.
        DataDecoder decoder(fixture::photoCollectionBody(fixture::publicationTime, {12, 13, 14}, albums));
        decoder.getDouble();
        ASSERT_TRUE(rink().parsePhotoCollection(decoder));
        support::drainMainThread();
    }
};

TEST_F(MainWindowPhotosTest, GalleryToAlbumToPhotoAndBackByClicksAndKeys) {
    doubleClick(gallery(), 1);
    EXPECT_EQ(controller->photoViewOption, PhotoViewOption::album);
    EXPECT_EQ(controller->currentAlbum, gallery().albumList()[1]);
    EXPECT_EQ(album().currentAlbum(), controller->currentAlbum);
    EXPECT_TRUE(controller->galleryScrollView->isHidden());
    EXPECT_FALSE(controller->albumScrollView->isHidden());
    EXPECT_FALSE(gallery().visible());
    EXPECT_TRUE(album().visible());
    EXPECT_EQ(controller->window()->firstResponder(), &album());
    EXPECT_EQ(controller->titleLabel->stringValue(), "Events");
    EXPECT_EQ(header(), "3 Photos");
    EXPECT_EQ(controller->backButton->title(), "Back to Gallery");
    loaded(album());
    ASSERT_EQ(album().photoList().size(), 3u);

    doubleClick(album(), 1);
    EXPECT_EQ(controller->photoViewOption, PhotoViewOption::single);
    EXPECT_EQ(controller->photoIndex, 1);
    // Photo 13 has index 1 and its neighbours are on the pages beside it. The header counts from
    // 1, hence "2 of 3".
    EXPECT_EQ(pagePhotoIDs(), (std::vector<std::int64_t>{12, 13, 14}));
    EXPECT_TRUE(pager().visible());
    EXPECT_FALSE(album().visible());
    EXPECT_EQ(header(), "2 of 3");
    EXPECT_EQ(controller->backButton->title(), "Back to Album");
    // The pages fill the scroll view that was resized while hidden.
    EXPECT_EQ(pager().currView()->frame().size(), pager().superview()->bounds().size());

    pager().gotoNextPage();
    EXPECT_EQ(controller->photoIndex, 2);
    EXPECT_EQ(header(), "3 of 3");
    // Taken before Escape, because leaving the single photo empties all three pages. The album
    // then selects the photo last shown, 14, and not the 13 that was double-clicked.
    const auto shown = static_cast<PhotoView*>(pager().currView())->currentPhoto();
    ASSERT_EQ(shown->photoID, 14);

    press(*pager().currView(), Qt::Key_Escape);
    EXPECT_EQ(controller->photoViewOption, PhotoViewOption::album);
    EXPECT_EQ(album().selectedPhoto(), shown);
    EXPECT_EQ(pagePhotoIDs(), (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_FALSE(pager().visible());
    EXPECT_EQ(controller->window()->firstResponder(), &album());

    press(album(), Qt::Key_Escape);
    EXPECT_EQ(controller->photoViewOption, PhotoViewOption::gallery);
    EXPECT_TRUE(gallery().visible());
    EXPECT_EQ(header(), "2 Albums");
    // The gallery is the top level, so going back from it changes nothing.
    controller->back();
    EXPECT_EQ(controller->photoViewOption, PhotoViewOption::gallery);
}

TEST_F(MainWindowPhotosTest, ViewCountsFollowWhatThePaneShows) {
    // The cover of "Events" is photo 12, and the gallery on screen accounts for its count of 1.
    const auto cover = GalleryView::coverOf(*gallery().albumList()[1]);
    EXPECT_EQ(cover->viewCount(), 1);
    openSecondEventsPhoto();
    // The gallery's covers are given back; the pages count the photo and its neighbours.
    EXPECT_EQ(cover->photoID, 12);
    // Still 1, but held by another view: the gallery has let go of photo 12 and the page before
    // photo 13 now counts it. A missed release would leave 2.
    EXPECT_EQ(cover->viewCount(), 1);
    for (const std::int64_t id : {13, 14})
        EXPECT_EQ(rink().photoForID(id)->viewCount(), 1) << id;
    const auto firstCover = GalleryView::coverOf(*gallery().albumList()[0]);
    EXPECT_EQ(firstCover->viewCount(), 0);
    // With its count at 0 the photo has an expiry, 1800 past the publication time.
    EXPECT_EQ(firstCover->cacheExpiration(), fixture::publicationTime + 1800);

    // The two steps back go through the album to the gallery. Photos 13 and 14 lose their viewers,
    // and both covers are counted again.
    controller->backButton->performClick();
    controller->back();
    EXPECT_EQ(controller->photoViewOption, PhotoViewOption::gallery);
    for (const std::int64_t id : {13, 14})
        EXPECT_EQ(rink().photoForID(id)->viewCount(), 0) << id;
    EXPECT_EQ(cover->viewCount(), 1);
    EXPECT_EQ(firstCover->viewCount(), 1);
}

TEST_F(MainWindowPhotosTest, AReReadCollectionKeepsTheAlbumAndThePageWithinIt) {
    openSecondEventsPhoto();
    pager().gotoNextPage();
    ASSERT_EQ(controller->photoIndex, 2);
    // "Events" shrinks to its first photo: the album grid and the window take the new album.
    republish({{2, {12}}});
    EXPECT_EQ(controller->photoViewOption, PhotoViewOption::single);
    // The album is matched by its ID, so album 2 of the new collection becomes the current one.
    EXPECT_EQ(controller->currentAlbum, rink().albumForID(2));
    EXPECT_EQ(album().currentAlbum(), controller->currentAlbum);
    // The index was 2, and with one photo left only 0 is in range, so photo 12 is shown without
    // neighbours.
    EXPECT_EQ(controller->photoIndex, 0);
    EXPECT_EQ(pagePhotoIDs(), (std::vector<std::int64_t>{0, 12, 0}));
    EXPECT_EQ(header(), "1 of 1");
    // An empty album leaves no photo on the pages.
    republish({{2, {}}});
    EXPECT_EQ(controller->photoIndex, -1);
    EXPECT_EQ(pagePhotoIDs(), (std::vector<std::int64_t>{0, 0, 0}));
    // The album gone from the collection: back to the gallery.
    republish({{5, {13}}});
    // Album 2 has no match in this collection, so neither the album nor its photo can stay open.
    EXPECT_EQ(controller->photoViewOption, PhotoViewOption::gallery);
    EXPECT_FALSE(controller->galleryScrollView->isHidden());
    EXPECT_TRUE(controller->photoScrollView->isHidden());
}

TEST_F(MainWindowPhotosTest, AnotherRinkSendsThePaneBackToItsGalleryShownOnlyOnScreen) {
    // An album of the old rink is open when the rink changes; it must be dropped, since it does
    // not belong to the new rink.
    doubleClick(gallery(), 0);
    controller->setCurrentRink(model->rinkInfo(cedarHollow));
    EXPECT_EQ(controller->photoViewOption, PhotoViewOption::gallery);
    EXPECT_TRUE(gallery().visible());
    EXPECT_EQ(gallery().rinkData(), controller->currentRinkData());
    loaded(gallery());
    EXPECT_EQ(gallery().albumList().size(), 1u);

    // From another pane the gallery comes back without counting as shown.
    doubleClick(gallery(), 0);
    loaded(album());
    doubleClick(album(), 0);
    ASSERT_EQ(controller->photoViewOption, PhotoViewOption::single);
    // Kept so that its count can be checked after the pages have let it go.
    const auto shown = static_cast<PhotoView*>(pager().currView())->currentPhoto();
    controller->switchToPane(MainWindowPane::info);
    // The rink changes while the info pane is up. The level returns to the gallery, yet none of
    // the three views becomes visible until the photos pane is back.
    controller->setCurrentRink(model->rinkInfo(harborview));
    EXPECT_EQ(controller->photoViewOption, PhotoViewOption::gallery);
    EXPECT_FALSE(gallery().visible());
    EXPECT_FALSE(album().visible());
    EXPECT_FALSE(pager().visible());
    EXPECT_EQ(shown->viewCount(), 0);
    controller->switchToPane(MainWindowPane::photos);
    EXPECT_TRUE(gallery().visible());
}

// The slider acts on the grid of the current level, and each grid keeps its own height: the
// gallery stays at 150 when the album goes to 80. The first row's caption boundary follows the
// height, at 155 in the gallery and 82 in the album.
TEST_F(MainWindowPhotosTest, TheSizeSliderResizesTheGridOnScreen) {
    platform::Slider& slider = *controller->sizeSlider;
    slider.setDoubleValue(150);
    controller->adjustPhotoSize(slider);
    EXPECT_EQ(gallery().photoHeight(), 150);
    EXPECT_EQ(gallery().layout().rows[0].captionBoundary, 5 + 150);
    openSecondEventsPhoto();
    controller->back();
    slider.setDoubleValue(80);
    controller->adjustPhotoSize(slider);
    EXPECT_EQ(album().photoHeight(), 80);
    EXPECT_EQ(album().layout().rows[0].captionBoundary, 2 + 80);
    EXPECT_EQ(gallery().photoHeight(), 150);
    // A single photo has no size.
    doubleClick(album(), 0);
    slider.setDoubleValue(120);
    controller->adjustPhotoSize(slider);
    EXPECT_EQ(album().photoHeight(), 80);
}

} // namespace
