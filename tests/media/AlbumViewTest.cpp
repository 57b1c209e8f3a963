/*
 * Shows albums of a loaded rink in the photo grid and checks its layout, mouse and keyboard
 * handling, selection, view counting and reloading. The fixture's controller records opened photos
 * and steps back instead of acting on them, so tests read its lists and counters. Setting an album
 * or posting a change only marks the view as awaiting data; draining the main thread runs the
 * reload, after which photoList() and layout() can be read by index. Albums 1, 2 and 3 hold three
 * photos, two and none.
 */
#include "media/AlbumView.h"

#include "PhotoGridFixture.h"
#include "platform/ui/ClipView.h"
#include "support/Ink.h"
#include "support/NotificationRecorder.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"

#include <gtest/gtest.h>

using namespace fixture;
using platform::Point;

namespace {

class AlbumViewTest : public MediaViewTest<AlbumView> {
protected:
    void SetUp() override {
        MediaViewTest::SetUp();
        // The recording controller is attached before the view wakes, and the rink is loaded last,
        // once the view is complete.
        view->setWindowController(&controller);
        view->awakeFromNib();
        loadRink();
    }

    // The album with that ID, shown and loaded.
    void showAlbum(std::int64_t albumID, double photoHeight = 200) {
        view->setPhotoHeight(photoHeight);
        view->setCurrentAlbum(rink->albumForID(albumID));
        view->setVisible(true);
        support::drainMainThread();
        ASSERT_FALSE(view->isAwaitingData());
    }

    // Refers into the view's current list, so keep a copy of the pointer to hold on to a photo
    // across a reload.
    const std::shared_ptr<Photo>& photo(std::size_t index) const { return view->photoList()[index]; }
    Point centreOf(std::size_t index) const {
        const platform::Rect cell = view->layout().cells[index];
        return {cell.midX(), cell.midY()};
    }
    // Finishes a running scroll first, so the position read is the final one and not a step on the
    // way.
    double scrolledTo() const {
        scroller->contentView()->finishAnimations();
        return scroller->contentView()->bounds().y;
    }
};

TEST_F(AlbumViewTest, CellsFollowThePhotosAndTheirVersionsWithTheGridsInsets) {
    // Photo 11 offers 300 x 200 pixels, photo 12 160 x 120 and 640 x 480, photo 13 200 x 300.
    const struct {
        double height;
        double inset;
        // Each width is the photo height times the aspect ratio: at 200, photo 13 is 200 * 200 /
        // 300 = 133.3 wide, and its cell 143.3 with an inset of 5 on both sides.
        std::vector<double> imageWidths;
        // Captions and the wider inset come together between 100 and 101 points. At 100 a row is
        // exactly 2 * 2 + 100 = 104 high; at 200 it must exceed 214 to leave room for the caption.
        bool captions;
    } cases[] = {
        {200, 5, {300, 200 * 640 / 480.0, 200 * 200 / 300.0}, true},
        {100, 2, {150, 100 * 640 / 480.0, 100 * 200 / 300.0}, false},
        {101, 5, {101 * 300 / 200.0, 101 * 640 / 480.0, 101 * 200 / 300.0}, true},
    };
    for (const auto& c : cases) {
        showAlbum(1, c.height);
        const auto& cells = view->layout().cells;
        ASSERT_EQ(cells.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(cells[i].width, c.imageWidths[i] + 2 * c.inset, 1e-9) << c.height << " " << i;
        const auto& rows = view->layout().rows;
        const double rowHeight = rows[1].yOffset - rows[0].yOffset;
        if (c.captions)
            EXPECT_GT(rowHeight, 2 * c.inset + c.height + 4);
        else
            EXPECT_EQ(rowHeight, 2 * c.inset + c.height);
        // Empties the view so that the next height is laid out from a fresh load of the album.
        view->setCurrentAlbum(nullptr);
        support::drainMainThread();
    }
}

TEST_F(AlbumViewTest, ADoubleClickOpensOnlyWhenBothClicksHitThePhoto) {
    showAlbum(1);
    // The second click lands on another photo: it moves the selection there but must not open
    // anything.
    doubleClick(centreOf(0), centreOf(1));
    EXPECT_TRUE(controller.openedPhotos.empty());
    EXPECT_EQ(view->selectedPhoto(), photo(1));
    doubleClick(centreOf(1), centreOf(1));
    ASSERT_EQ(controller.openedPhotos.size(), 1u);
    EXPECT_EQ(controller.openedPhotos[0], photo(1));
}

TEST_F(AlbumViewTest, ACommandClickOnTheSelectedPhotoClearsTheSelection) {
    showAlbum(1);
    click(centreOf(0));
    // Created after the first click, so the two posts counted are the move to photo 1 and the
    // clearing.
    support::NotificationRecorder selections{NotificationName::selectionChanged};
    click(centreOf(1), Qt::ControlModifier);
    EXPECT_EQ(view->selectedPhoto(), photo(1));
    click(centreOf(1), Qt::ControlModifier);
    EXPECT_EQ(view->selectedPhoto(), nullptr);
    EXPECT_EQ(selections.received().size(), 2u);
}

TEST_F(AlbumViewTest, KeysSelectOpenAndGoBack) {
    showAlbum(1);
    key(Qt::Key_Escape);
    EXPECT_EQ(controller.backs, 1);
    // Nothing is selected yet, so Return has nothing to open.
    key(Qt::Key_Return);
    EXPECT_TRUE(controller.openedPhotos.empty());
    // Without a selection, Left enters from the end and Right from the start; at the last or first
    // photo the same key stays put.
    key(Qt::Key_Left);
    EXPECT_EQ(view->selectedPhoto(), photo(2));
    key(Qt::Key_Right);
    EXPECT_EQ(view->selectedPhoto(), photo(2));
    view->selectPhoto(nullptr);
    key(Qt::Key_Right);
    EXPECT_EQ(view->selectedPhoto(), photo(0));
    key(Qt::Key_Left);
    EXPECT_EQ(view->selectedPhoto(), photo(0));
    key(Qt::Key_Right);
    key(Qt::Key_Enter);
    ASSERT_EQ(controller.openedPhotos.size(), 1u);
    EXPECT_EQ(controller.openedPhotos[0], photo(1));
    key(Qt::Key_Escape);
    EXPECT_EQ(controller.backs, 2);
}

TEST_F(AlbumViewTest, APhotoSelectedInAnotherAlbumStaysSelectedButDoesNotOpen) {
    showAlbum(1);
    view->selectPhoto(photo(0));
    // A copy of the pointer, because photo(0) will mean a photo of the other album after the
    // switch.
    const auto blueLine = view->selectedPhoto();
    view->setCurrentAlbum(rink->albumForID(2));
    support::drainMainThread();
    ASSERT_EQ(view->photoList().size(), 2u);
    EXPECT_EQ(view->selectedPhoto(), blueLine);
    // Keys act on the photos shown. The selected one is not among them, so Return opens nothing
    // and Left has no place to step from.
    key(Qt::Key_Return);
    key(Qt::Key_Left);
    EXPECT_TRUE(controller.openedPhotos.empty());
    EXPECT_EQ(view->selectedPhoto(), blueLine);
}

TEST_F(AlbumViewTest, ShownPhotosCountAsViewedAndAReReadGivesBackTheOnesCounted) {
    showAlbum(1);
    // Copied on purpose: the re-read replaces the view's list, and the old photo objects must stay
    // alive to have their counts checked.
    const std::vector<std::shared_ptr<Photo>> before = view->photoList();
    for (const auto& shown : before)
        EXPECT_EQ(shown->viewCount(), 1);
    view->selectPhoto(before[2]);
    rereadPhotoCollection();
    const std::vector<std::shared_ptr<Photo>> after = view->photoList();
    ASSERT_EQ(after.size(), 3u);
    // The old objects give back their one view and get an expiry 1800 after the current time; the
    // new ones are counted once instead.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(after[i], before[i]);
        EXPECT_EQ(before[i]->viewCount(), 0);
        EXPECT_EQ(before[i]->cacheExpiration(), publicationTime + 1800);
        EXPECT_EQ(after[i]->viewCount(), 1);
    }
    // The selection moves to the new object in the same place, so it survives although the pointer
    // has changed.
    EXPECT_EQ(view->selectedPhoto(), after[2]);
    // Moving the clock by 5 shows that hiding sets the expiry from the moment of hiding, not from
    // when the photos were loaded.
    platform::Clock::setNow(publicationTime + 5);
    view->setVisible(false);
    for (const auto& shown : after)
        EXPECT_EQ(shown->cacheExpiration(), publicationTime + 5 + 1800);
}

TEST_F(AlbumViewTest, TheSelectionIsScrolledIntoItsCellOfTheNewLayout) {
    showAlbum(1, 300);
    const auto visibleBottom = [this] { return scrolledTo() + scroller->contentView()->bounds().height; };
    const auto lastBottom = [this] { return view->layout().cells.at(2).maxY(); };
    // At a height of 300 the last cell must lie low enough that selecting it needs a scroll.
    ASSERT_GT(lastBottom(), 400);
    key(Qt::Key_Left);
    EXPECT_EQ(view->selectedPhoto(), photo(2));
    EXPECT_NEAR(visibleBottom(), lastBottom(), 1);
    // Back to the top, so that only the reload's own scrolling can bring the selected cell into
    // view again.
    scroller->contentView()->setBoundsOrigin({0, 0});
    rereadPhotoCollection();
    EXPECT_EQ(view->selectedPhoto(), photo(2));
    EXPECT_NEAR(visibleBottom(), lastBottom(), 1);
}

TEST_F(AlbumViewTest, OnlyItsOwnAlbumAndPhotosOfItsRinkReloadIt) {
    showAlbum(1);
    // Its address serves merely as a sender that is not this rink's; the value is not used.
    const int otherRink = 0;
    const void* own = rink->notificationSender().get();
    const struct {
        const char* name;
        const void* object;
        const char* key;
        std::int64_t id;
        bool reloads;
    } cases[] = {
        {NotificationName::photoAlbumChanged, own, "albumID", 2, false},
        {NotificationName::photoAlbumChanged, &otherRink, "albumID", 1, false},
        {NotificationName::photoChanged, own, "photoID", 14, false},
        {NotificationName::photoCollectionChanged, &otherRink, "photoID", 0, false},
        {NotificationName::photoAlbumChanged, own, "albumID", 1, true},
        {NotificationName::photoChanged, own, "photoID", 13, true},
    };
    // A change counts when it comes from the own rink and names the shown album or one of its
    // photos: 13 is in album 1, 14 is not. The drain ends each case so that a pending reload is
    // not mistaken for the next one's.
    for (const auto& c : cases) {
        postNotification(c.name, c.object, {{c.key, c.id}});
        EXPECT_EQ(view->isAwaitingData(), c.reloads) << c.name << " " << c.id;
        support::drainMainThread();
        ASSERT_FALSE(view->isAwaitingData());
    }
}

TEST_F(AlbumViewTest, AnAlbumWithoutPhotosSaysSo) {
    showAlbum(3);
    const QImage empty = picture();
    view->setCurrentAlbum(rink->albumForID(1));
    support::drainMainThread();
    const QImage full = picture();
    // Ink around the middle row shows that a message is drawn where photos would otherwise be.
    EXPECT_GT(support::markedPixelsAroundRow(empty, empty.height() / 2), 0);
    EXPECT_NE(empty, full);
}

} // namespace
