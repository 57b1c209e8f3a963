/*
 * Drives the photo gallery, which shows an album per cell with a cover image, against a scripted
 * server. The usual path is to set the rink, make the view visible and drain the main thread; the
 * album list is loaded at that point and not earlier. Painting then requests the cover images, so
 * tests about downloads have to paint before they count requests. Other tests follow the selection
 * through clicks, keys and re-reads, and check that view counts taken for shown covers are given
 * back when the gallery hides, closes or reloads.
 */
#include "media/GalleryView.h"

#include "PhotoGridFixture.h"
#include "support/Ink.h"
#include "support/NotificationRecorder.h"
#include "sync/notifications/NotificationNames.h"

#include <gtest/gtest.h>

using namespace fixture;
using platform::Point;

namespace {

class GalleryViewTest : public MediaViewTest<GalleryView> {
protected:
    void SetUp() override {
        MediaViewTest::SetUp();
        view->setWindowController(&controller);
        view->awakeFromNib();
    }

    // The gallery of the rink, shown and loaded.
    void showRink(double photoHeight = 200) {
        view->setPhotoHeight(photoHeight);
        view->setRinkData(loadRink());
        // A hidden gallery puts off its load, so the view has to be visible before the drain for
        // the albums to be there.
        view->setVisible(true);
        support::drainMainThread();
        ASSERT_FALSE(view->isAwaitingData());
        ASSERT_EQ(view->albumList().size(), 3u);
    }

    std::shared_ptr<Photo> cover(std::size_t album) const {
        // The result is null for an album without photos, such as the third one.
        return GalleryView::coverOf(*view->albumList()[album]);
    }
    Point centreOf(std::size_t album) const {
        const platform::Rect cell = view->layout().cells[album];
        return {cell.midX(), cell.midY()};
    }
    // The last row is the closing one, whose offset is the bottom of the cells. A point 20 below
    // it hits no album.
    Point belowTheRows() const { return {20, view->layout().rows.back().yOffset + 20}; }
};

TEST_F(GalleryViewTest, CellsAreAsWideAsTheCoverVersionTheScreenNeeds) {
    // Cover 11 offers 150 x 100, 300 x 200 and 600 x 400 pixels, cover 13 100 x 150, 200 x 300 and
    // 400 x 600; album 3 has no photos. 200 points need 200 pixels at 72 dpi and 400 at 144.
    struct Case {
        double scale;
        int coverVersion11, coverVersion13;
    };
    // At scale 1 the second versions are just high enough for 200 points; at scale 2 it takes the
    // third ones.
    for (const Case& c : {Case{1, 2, 2}, Case{2, 3, 3}}) {
        useScreenScale(c.scale);
        showRink();
        view->adjustSize();
        EXPECT_EQ(view->resolution(), (platform::Size{72 * c.scale, 72 * c.scale}));
        const auto& cells = view->layout().cells;
        ASSERT_EQ(cells.size(), 3u);
        EXPECT_EQ(cells[0].x, 5);
        // A cell is as wide as its cover at a height of 200, plus an inset of 5 on both sides. The
        // shape 150 x 100 gives 300, and 100 x 150 gives about 133.3. An album without photos
        // takes three quarters of the height, 150. The screen scale changes the version loaded but
        // not these widths.
        EXPECT_EQ(cells[0].width, 300 + 10);
        EXPECT_NEAR(cells[1].width, 200 * 100 / 150.0 + 10, 1e-9);
        EXPECT_EQ(cells[2].width, 0.75 * 200 + 10);
        // Forgets the requests made while loading, so that the counts below are those of the paint
        // that follows.
        server.clear();
        picture();
        settle(*rink);
        for (const auto& [photoID, wanted] : {std::pair{11, c.coverVersion11}, {13, c.coverVersion13}})
            for (int version = 1; version <= 3; ++version)
                EXPECT_EQ(server.count(photoFile(photoID, version)), version == wanted ? 1 : 0)
                    << photoID << "-" << version << " at " << c.scale;
        view->setVisible(false);
        // Hiding and dropping the rink lets the second pass load everything anew at the other
        // scale.
        view->setRinkData(nullptr);
        support::drainMainThread();
    }
}

TEST_F(GalleryViewTest, CaptionsAndWideInsetsStartAbove100Points) {
    const struct {
        double height;
        double inset;
        bool captions;
    } cases[] = {{100, 1, false}, {101, 5, true}};
    for (const auto& c : cases) {
        showRink(c.height);
        const auto& rows = view->layout().rows;
        // The three albums fit in one row; the second entry is the closing row, whose offset gives
        // the height of the first.
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].captionBoundary, c.inset + c.height);
        // At 100 the row is 2 x 1 + 100 = 102 high. At 101 the insets make it 111, and the caption
        // has to bring it above 115.
        const double rowHeight = rows[1].yOffset - rows[0].yOffset;
        if (c.captions)
            EXPECT_GT(rowHeight, 2 * c.inset + c.height + 4);
        else
            EXPECT_EQ(rowHeight, 2 * c.inset + c.height);
        view->setRinkData(nullptr);
        support::drainMainThread();
    }
}

TEST_F(GalleryViewTest, ClicksSelectAndADoubleClickOpens) {
    showRink();
    // The recorder starts after the load, so it holds just the changes caused by the clicks.
    support::NotificationRecorder selections{NotificationName::selectionChanged};
    click(centreOf(1));
    EXPECT_EQ(view->selectedAlbum(), view->albumList()[1]);
    click(belowTheRows());
    EXPECT_EQ(view->selectedAlbum(), nullptr);
    // Clearing an empty selection changes nothing and must not be announced, which leaves two
    // notifications for three clicks.
    click(belowTheRows());
    EXPECT_EQ(selections.received().size(), 2u);
    for (const auto& n : selections.received())
        EXPECT_EQ(n.object, view.get());

    doubleClick(centreOf(0), centreOf(0));
    EXPECT_EQ(view->selectedAlbum(), view->albumList()[0]);
    ASSERT_EQ(controller.openedAlbums.size(), 1u);
    EXPECT_EQ(controller.openedAlbums[0], view->albumList()[0]);
}

TEST_F(GalleryViewTest, ArrowsMoveTheSelectionAndReturnOpensIt) {
    showRink();
    // Return with nothing selected opens no album.
    key(Qt::Key_Return);
    EXPECT_TRUE(controller.openedAlbums.empty());
    // From an empty selection Left goes to the last album and Right to the first; at the ends the
    // selection stays.
    key(Qt::Key_Left);
    EXPECT_EQ(view->selectedAlbum(), view->albumList()[2]);
    key(Qt::Key_Right);
    EXPECT_EQ(view->selectedAlbum(), view->albumList()[2]);
    view->selectAlbum(nullptr);
    key(Qt::Key_Right);
    EXPECT_EQ(view->selectedAlbum(), view->albumList()[0]);
    key(Qt::Key_Left);
    EXPECT_EQ(view->selectedAlbum(), view->albumList()[0]);
    key(Qt::Key_Right);
    EXPECT_EQ(view->selectedAlbum(), view->albumList()[1]);
    key(Qt::Key_Enter);
    ASSERT_EQ(controller.openedAlbums.size(), 1u);
    EXPECT_EQ(controller.openedAlbums[0], view->albumList()[1]);
}

TEST_F(GalleryViewTest, ShownCoversCountAsViewedAndExpireHalfAnHourAfterHiding) {
    showRink();
    const auto blueLine = cover(0);
    const auto resurfacing = cover(1);
    EXPECT_EQ(cover(2), nullptr);
    for (const auto& photo : {blueLine, resurfacing}) {
        EXPECT_EQ(photo->viewCount(), 1);
        EXPECT_FALSE(photo->cacheExpiration());
    }
    // Moving the clock on by 60 shows that the 1800 seconds run from the moment of hiding and not
    // from the load.
    platform::Clock::setNow(publicationTime + 60);
    view->setVisible(false);
    for (const auto& photo : {blueLine, resurfacing}) {
        EXPECT_EQ(photo->viewCount(), 0);
        EXPECT_EQ(photo->cacheExpiration(), publicationTime + 60 + 1800);
    }
    // Showing the gallery again takes the count back and cancels the expiry.
    view->setVisible(true);
    EXPECT_EQ(blueLine->viewCount(), 1);
    EXPECT_FALSE(blueLine->cacheExpiration());
    // Closing gives the counts back, as hiding does.
    view->close();
    EXPECT_EQ(blueLine->viewCount(), 0);
    EXPECT_EQ(resurfacing->viewCount(), 0);
}

TEST_F(GalleryViewTest, AfterAReReadTheCoversCountedBeforeAreTheOnesGivenBack) {
    showRink();
    // The old cover is held here, so its count can still be read after the gallery has dropped it.
    const auto oldCover = cover(0);
    const auto oldAlbum = view->albumList()[0];
    view->selectAlbum(oldAlbum);
    support::NotificationRecorder selections{NotificationName::selectionChanged};
    rereadPhotoCollection();
    ASSERT_FALSE(view->isAwaitingData());
    const auto newCover = cover(0);
    ASSERT_NE(newCover, oldCover);
    // The reload has to give back the count on the cover it was taken for. Looking the cover up
    // again after the re-read would find the new photo and leave the old one counted for good.
    EXPECT_EQ(oldCover->viewCount(), 0);
    EXPECT_EQ(oldCover->cacheExpiration(), publicationTime + 1800);
    EXPECT_EQ(newCover->viewCount(), 1);
    // The album with the same ID is selected again: a new object, announced once.
    EXPECT_NE(view->selectedAlbum(), oldAlbum);
    EXPECT_EQ(view->selectedAlbum(), view->albumList()[0]);
    // The selection passes straight from the old object to the new one; a step through no
    // selection would announce it twice.
    EXPECT_EQ(selections.received().size(), 1u);
    view->setVisible(false);
    EXPECT_EQ(newCover->viewCount(), 0);
    // Hiding must not release the old cover a second time, which would take its count out of
    // balance.
    EXPECT_EQ(oldCover->viewCount(), 0);
}

TEST_F(GalleryViewTest, AHiddenGalleryWaitsForItsReloadUntilShown) {
    view->setRinkData(loadRink());
    // Draining has no effect on a hidden gallery: it goes on waiting with an empty list, and
    // becoming visible starts the load.
    support::drainMainThread();
    EXPECT_TRUE(view->isAwaitingData());
    EXPECT_TRUE(view->albumList().empty());
    view->setVisible(true);
    support::drainMainThread();
    EXPECT_FALSE(view->isAwaitingData());
    EXPECT_EQ(view->albumList().size(), 3u);
}

TEST_F(GalleryViewTest, WithoutARinkOrWithoutAlbumsTheGalleryNamesWhy) {
    view->setVisible(true);
    support::drainMainThread();
    const QImage withoutRink = picture();
    // The collection's file is answered with a 404, so the rink is there but has no albums.
    server.script(serverPath("photoCollection.b1"), answer(404, "missing"));
    view->setRinkData(loadRink());
    support::drainMainThread();
    ASSERT_TRUE(view->albumList().empty());
    const QImage withoutAlbums = picture();
    // The message is centred, so the ink is counted around the middle row. As the two counts
    // differ, the reasons shown differ too.
    const int middle = withoutRink.height() / 2;
    const auto inked = [middle](const QImage& image) {
        return support::markedPixelsAroundRow(image, middle);
    };
    EXPECT_GT(inked(withoutRink), 0);
    EXPECT_GT(inked(withoutAlbums), 0);
    EXPECT_NE(inked(withoutRink), inked(withoutAlbums));
}

TEST_F(GalleryViewTest, AnAlbumWithoutPhotosIsFramedAndACoverShowsItsImage) {
    showRink();
    ASSERT_TRUE(support::runLoopUntil([&] {
        // Painting is what requests the image, so each turn of the loop paints again and then
        // looks for version 2.
        picture();
        return cover(0)->image(2) != nullptr;
    }));
    support::drainMainThread();
    const QImage shown = picture();
    const platform::Rect empty = view->layout().cells[2];
    // The 1-point frame of the empty album's image area, 5 points inside its cell.
    const QColor background = shown.pixelColor(int(empty.midX()), int(empty.y + 40));
    const QColor frame = shown.pixelColor(int(empty.x + 5), int(empty.y + 40));
    EXPECT_GT(std::abs(frame.redF() - background.redF()) + std::abs(frame.greenF() - background.greenF()),
              0.05);
    // The cover's JPEG fills its 300 x 200 image area.
    const QImage file(QString::fromStdString(servedFile("../../photos/101/11-2.jpg").string()));
    // A file that failed to load has no pixels, and the comparison below would mean nothing.
    ASSERT_FALSE(file.isNull());
    const platform::Rect cell = view->layout().cells[0];
    // The file is 300 x 200 pixels and is drawn in an area of the same size, so 20 points into the
    // area is the file's pixel 20, 20. The tolerance leaves room for small differences in drawing.
    const QColor drawn = shown.pixelColor(int(cell.x + 5 + 20), int(cell.y + 5 + 20));
    const QColor source = file.pixelColor(20, 20);
    EXPECT_NEAR(drawn.redF(), source.redF(), 0.08);
    EXPECT_NEAR(drawn.greenF(), source.greenF(), 0.08);
    EXPECT_NEAR(drawn.blueF(), source.blueF(), 0.08);
}

} // namespace
