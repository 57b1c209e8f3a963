/*
 * Runs the collection view inside a main window and checks what it draws, selects, opens and
 * counts as viewed. Data comes in through the fixture's publish, and the view picks it up when the
 * main thread handles the notification. Drawing is judged from grabbed images by counting dark
 * pixels in chosen areas, so the tests depend on positions rather than on exact glyphs. Several
 * tests publish a second time with the view open, because the documents are then new objects and
 * the selection and view counts have to move over to them.
 */
#include "media/DocCollectionView.h"

#include "DocCollectionFixture.h"
#include "media/DocPageLine.h"
#include "platform/core/Clock.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/TextLayout.h"
#include "support/Ink.h"
#include "support/PaintRecorder.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Doc.h"

#include <gtest/gtest.h>

#include <thread>

using namespace fixture;
using platform::Rect;

namespace {

// Records what the collection asks of its window.
class RecordingWindow final : public MediaWindowProtocol {
public:
    // The host is not owned, so it has to outlive this object.
    explicit RecordingWindow(platform::Window* host) : host(host) {}
    platform::Window* window() override { return host; }
    void openAlbum(const std::shared_ptr<PhotoAlbum>&) override {}
    void openPhoto(const std::shared_ptr<Photo>&) override {}
    void openDocument(const std::shared_ptr<Doc>& document) override { opened.push_back(document); }
    void back() override {}

    platform::Window* host;
    // Keeps the order of the calls and their repeats, so a test can tell one opening from two.
    std::vector<std::shared_ptr<Doc>> opened;
};

class DocCollectionViewTest : public DocCollectionTest {
protected:
    void TearDown() override {
        DocCollectionTest::TearDown();
        // The clock is shared by the whole process, so a time set by one test would otherwise stay
        // for those that follow.
        platform::Clock::setNow(std::nullopt);
    }

    // Dark pixels in the rows of the image from top to bottom (exclusive).
    static int inkIn(const QImage& image, int left, int top, int right, int bottom) {
        // The bounds are clipped to the image, so an area partly or wholly outside it counts just
        // the pixels that exist.
        int count = 0;
        for (int y = std::max(top, 0); y < std::min(bottom, image.height()); ++y)
            for (int x = std::max(left, 0); x < std::min(right, image.width()); ++x)
                count += support::isInk(image, x, y);
        return count;
    }

    // Three documents without previews in the folder 2, one in the folder 3.
    void publishTwoFolders(std::int64_t rinkID = 12) {
        // The view lists the documents in folder order, so indexes 0 to 2 are the IDs 5, 6 and 7,
        // and index 3 is the ID 8 of the second folder.
        publish(rinkID, {{5, "Rules"}, {6, "Fees"}, {7, "Map"}, {8, "Form"}},
                {{2, "Forms", "To fill in", {5, 6, 7}}, {3, "Maps", "", {8}}});
    }
};

TEST(DocPageLine, PagesAndTheFileSize) {
    EXPECT_EQ(docPageLine(1, 950), "1 page, 950 bytes");
    // 1'050'000 bytes are 1.05 decimal megabytes, shown rounded as 1.1; units of 1024 would give
    // 1.0.
    EXPECT_EQ(docPageLine(3, 1'050'000), "3 pages, 1.1 MB");
    EXPECT_EQ(docPageLine(0, 0), "0 pages, 0 bytes");
    // A negative size is shown as zero bytes.
    EXPECT_EQ(docPageLine(2, -5), "2 pages, 0 bytes");
}

TEST_F(DocCollectionViewTest, EmptyCollectionsSayWhyAndEmptyFoldersShowTheirBands) {
    // Returns the ink of the 24 rows around the middle, where a message stands, and the ink of
    // everything above them.
    const auto messageInk = [](const DocCollectionView& view) {
        const QImage image = render(view);
        const int middle = image.height() / 2;
        return std::pair(inkIn(image, 0, middle - 12, image.width(), middle + 12),
                         inkIn(image, 0, 0, image.width(), middle - 12));
    };
    const auto noRink = messageInk(*openDocuments(std::nullopt).docCollectionView);
    publish(30, {}, {});
    const auto noFolders = messageInk(*openDocuments(30).docCollectionView);
    EXPECT_GT(noRink.first, 0);
    EXPECT_GT(noFolders.first, 0);
    // Different amounts of ink show that the two messages differ, without tying the test to their
    // wording.
    EXPECT_NE(noRink.first, noFolders.first);
    EXPECT_EQ(noRink.second, 0);

    publish(12, {}, {{2, "Forms"}, {3, "Maps"}});
    DocCollectionView& view = *openDocuments(12).docCollectionView;
    const std::vector<GridRow> rows{{0, 48, 0}, {96, 48, 0}, {192, 0, 0}};
    EXPECT_EQ(view.layout().grid.rows, rows);
    const QImage image = render(view);
    // The titles lie between 15 and 40 points below the top of their folder's row, here at 0 and
    // at 96. Folders without documents still count as content, so no message may appear in the
    // middle.
    EXPECT_GT(inkIn(image, 15, 15, 200, 40), 0);
    EXPECT_GT(inkIn(image, 15, 96 + 15, 200, 96 + 40), 0);
    EXPECT_EQ(inkIn(image, 0, image.height() / 2 - 12, image.width(), image.height() / 2 + 12), 0);
}

TEST_F(DocCollectionViewTest, FolderHeadersTitleThenDescriptionAndALineAboveEachFolderButTheFirst) {
    publishTwoFolders();
    DocCollectionView& view = *openDocuments(12).docCollectionView;
    const auto& rows = view.layout().grid.rows;
    ASSERT_EQ(rows.size(), 3u);
    const QImage image = render(view);
    const double W = view.bounds().width;
    const QColor grid = QColor::fromRgbF(0.88f, 0.88f, 0.88f);
    const auto isGrid = [&](double x, double y) {
        const QColor pixel = image.pixelColor(int(x), int(y));
        // The colour alone could match a background of nearly the same grey. A line therefore also
        // has to differ from the pixel 3 rows further down.
        return std::abs(pixel.redF() - grid.redF()) < 0.04 && pixel != image.pixelColor(int(x), int(y) + 3);
    };
    EXPECT_FALSE(isGrid(W / 2, 4));
    const double second = rows[1].yOffset;
    // The line runs 4 points below the top of the folder's row and starts between 6 and 9 points
    // from the left edge. The first folder has none at the same height.
    EXPECT_TRUE(isGrid(W / 2, second + 4));
    EXPECT_TRUE(isGrid(9, second + 4));
    EXPECT_FALSE(isGrid(6, second + 4));

    // The description starts 20 points after the title, on its top line.
    const platform::TextAttributes title{platform::Font::systemFont(14), platform::Color::labelColor(),
                                         leftParagraphStyle()};
    // Measures the title with the font and paragraph style expected of the header, in the width
    // left by margins of 15 on both sides.
    const double titleWidth = platform::TextLayout::boundingRectWithSize("Forms", {W - 30, 0}, title,
                                                                         platform::usesLineFragmentOrigin)
                                  .width;
    const QRect band = support::inkBounds(image.copy(0, 0, int(W), 40));
    EXPECT_GE(band.left(), 15);
    EXPECT_LE(band.left(), 18);
    EXPECT_GE(band.top(), 15);
    // One more column is skipped, because the measured width is a fraction and the last glyph may
    // reach into the next pixel.
    const int gap = int(15 + titleWidth) + 1;
    // The strip between the title and 19 points after it has to be blank. The ink from 20 points
    // onwards is then the description's and not the end of the title.
    EXPECT_EQ(inkIn(image, gap, 0, int(15 + titleWidth + 19), 40), 0);
    EXPECT_GT(inkIn(image, int(15 + titleWidth + 20), 0, int(W), 40), 0);
}

TEST_F(DocCollectionViewTest, CaptionsShowAbove150Points) {
    publish(12, {{5, "Rules", "For everyone", 3, 1'050'000}}, {{2, "Forms", "", {5}}});
    DocCollectionView& view = *openDocuments(12).docCollectionView;
    ASSERT_EQ(view.previewHeight(), 200);
    const Rect cell = view.layout().grid.cells.at(0);
    EXPECT_NEAR(cell.width, 200.0 * 17 / 22 + 16, 1e-9);
    const double boundary = view.layout().grid.rows[0].captionBoundary;
    // Without a caption the cell would be 200 + 16 = 216 high. Anything over 221, which includes
    // the gap of 5, is the height of the caption text.
    EXPECT_GT(cell.height, 216 + 5);
    // The status of a document without previews is framed in its image area, the caption below.
    const QImage shown = render(view);
    EXPECT_GT(inkIn(shown, int(cell.x + 8), int(cell.y + boundary + 5), int(cell.x + cell.width),
                    int(cell.y + cell.height)),
              0);
    // The area is drawn in by 1 point from the inset of 8, so that the frame itself does not count
    // as ink.
    EXPECT_GT(inkIn(shown, int(cell.x + 9), int(cell.y + 9), int(cell.x + cell.width - 9),
                    int(cell.y + boundary - 1)),
              0);

    // 150 is the last height without a caption: the inset drops to 3, and the cell is 150 + 6 =
    // 156 high.
    view.setPreviewHeight(150);
    view.adjustSize();
    const Rect small = view.layout().grid.cells.at(0);
    EXPECT_EQ(small.height, 156);
    EXPECT_NEAR(small.width, 150.0 * 17 / 22 + 6, 1e-9);
}

TEST_F(DocCollectionViewTest, ClicksAndArrowKeysSelectAndReturnOrADoubleClickOpens) {
    publishTwoFolders();
    MainWindowController& c = openDocuments(12);
    DocCollectionView& view = *c.docCollectionView;
    RecordingWindow owner(c.window());
    view.setWindowController(&owner);
    const auto& docs = view.docList();
    // The indexes used below rely on all four documents being loaded.
    ASSERT_EQ(docs.size(), 4u);
    const auto& cells = view.layout().grid.cells;

    // The folder band above a preview belongs to it; the space right of the last cell to none.
    click(view, {cells[1].x + 10, 20});
    EXPECT_EQ(view.selectedDoc(), docs[1]);
    click(view, {cells[2].x + cells[2].width + 20, cells[2].y + 20});
    EXPECT_EQ(view.selectedDoc(), nullptr);

    c.window()->makeFirstResponder(&view);
    // With nothing selected, Right starts at the first document and Left at the last. At either
    // end the selection stays where it is instead of wrapping round.
    press(view, Qt::Key_Right);
    EXPECT_EQ(view.selectedDoc(), docs[0]);
    press(view, Qt::Key_Left);
    EXPECT_EQ(view.selectedDoc(), docs[0]);
    view.selectDoc(nullptr);
    press(view, Qt::Key_Left);
    EXPECT_EQ(view.selectedDoc(), docs[3]);
    press(view, Qt::Key_Right);
    EXPECT_EQ(view.selectedDoc(), docs[3]);
    // Moving the selection must not open anything.
    EXPECT_TRUE(owner.opened.empty());
    press(view, Qt::Key_Return);
    press(view, Qt::Key_Enter);
    EXPECT_EQ(owner.opened, (std::vector<std::shared_ptr<Doc>>{docs[3], docs[3]}));

    // The double click lands on a document that was not selected, so it has to select it as well
    // as open it.
    click(view, {cells[2].x + 10, cells[2].y + 10}, 2);
    EXPECT_EQ(view.selectedDoc(), docs[2]);
    EXPECT_EQ(owner.opened.back(), docs[2]);
    // The view lives on with its controller, while the owner is a local of this test. The pointer
    // has to be cleared before the owner goes.
    view.setWindowController(nullptr);
}

TEST_F(DocCollectionViewTest, TheSelectionFollowsItsDocumentIDThroughARereadUntilItIsGone) {
    publishTwoFolders();
    DocCollectionView& view = *openDocuments(12).docCollectionView;
    view.selectDoc(view.docList()[1]);
    // Holding the old object keeps its address in use, so the comparison after the re-read cannot
    // match by chance.
    const auto old = view.selectedDoc();
    const Rect frame = view.layout().grid.cells[1];
    // The same content arrives again, which creates new documents with the same IDs. The selection
    // has to point to the new object, and the cells stay where they were.
    publishTwoFolders();
    ASSERT_NE(view.docList()[1], old);
    EXPECT_EQ(view.selectedDoc(), view.docList()[1]);
    EXPECT_EQ(view.layout().grid.cells[1], frame);
    // The folder still lists the ID 6, but the collection has no such document, so the selection
    // has nothing to move to.
    publish(12, {{5, "Rules"}, {7, "Map"}}, {{2, "Forms", "", {5, 6, 7}}});
    EXPECT_EQ(view.selectedDoc(), nullptr);
    // An ID without a document is left out of the cells too.
    EXPECT_EQ(view.docList().size(), 2u);
    EXPECT_EQ(view.layout().grid.cells.size(), 2u);
}

TEST_F(DocCollectionViewTest, OnlyADocumentChangeOfItsOwnRinkRedrawsTheGrid) {
    publishTwoFolders(12);
    publishTwoFolders(30);
    DocCollectionView& view = *openDocuments(12).docCollectionView;
    support::PaintRecorder recorder(view.widget());
    // Both rinks have a document with the ID 5, so the sender of the notification is all that
    // tells the two posts apart.
    for (const auto& [rinkID, redraws] :
         {std::pair{std::int64_t(30), false}, std::pair{std::int64_t(12), true}}) {
        SCOPED_TRACE(rinkID);
        // Drops the paints counted so far, which leaves those caused by the next post.
        recorder.paints = 0;
        platform::NotificationCenter::defaultCenter().post(
            {NotificationName::docChanged, model->rinkData(rinkID).get(), {}, {{"docID", std::int64_t(5)}}});
        support::drainMainThread();
        EXPECT_EQ(recorder.paints > 0, redraws);
    }
}

TEST_F(DocCollectionViewTest, ShownDocumentsCountAsViewedUntilTheCollectionIsHidden) {
    const platform::TimeInterval now = 700000000;
    platform::Clock::setNow(now);
    publishTwoFolders();
    MainWindowController& c = openDocuments(12);
    // This is a copy of the list, which keeps the old documents alive for the checks after the
    // re-read.
    const auto docs = c.docCollectionView->docList();
    for (const auto& doc : docs) {
        EXPECT_EQ(doc->viewCount, 1);
        EXPECT_FALSE(doc->cacheExpiration);
    }
    // Leaving the pane gives back each view count. The documents then get an expiry 1800 seconds
    // from the set time, and showing them again clears it.
    c.switchToPane(MainWindowPane::info);
    for (const auto& doc : docs) {
        EXPECT_EQ(doc->viewCount, 0);
        EXPECT_EQ(doc->cacheExpiration, now + 1800);
    }
    c.switchToPane(MainWindowPane::documents);
    support::drainMainThread();
    for (const auto& doc : docs) {
        EXPECT_EQ(doc->viewCount, 1);
        EXPECT_FALSE(doc->cacheExpiration);
    }
    // A re-read while shown moves the counts to the new documents.
    publishTwoFolders();
    // Old objects left at 1 would never be released, since the view no longer lists them.
    for (const auto& doc : docs)
        EXPECT_EQ(doc->viewCount, 0);
    for (const auto& doc : c.docCollectionView->docList())
        EXPECT_EQ(doc->viewCount, 1);
}

TEST_F(DocCollectionViewTest, ALayoutBeforeTheReloadKeepsTheCellsOfTheLoadedDocuments) {
    publishTwoFolders();
    MainWindowController& c = openDocuments(12);
    DocCollectionView& view = *c.docCollectionView;
    // Received off the main thread: the collection changes before its notification arrives.
    const auto rink = model->rinkData(12);
    // The join guarantees that the data has changed before the next line. The notification still
    // waits for the main thread, which has not been drained.
    std::thread([&] {
        rink->handleDocCollectionFile(docCollectionFile({{5}}, {{2, "Forms", "", {5, 6, 7}}}));
    }).join();
    // In this gap the view still lists four documents while the rink has one. A layout made from
    // the rink's new folders would not fit the list that drawing uses.
    view.adjustSize();
    EXPECT_EQ(view.layout().grid.cells.size(), view.docList().size());
    render(view);
    support::drainMainThread();
    EXPECT_EQ(view.docList().size(), 1u);
    // After the reload the IDs 6 and 7 have no document, and the single cell is that of ID 5.
    EXPECT_EQ(view.layout().grid.cells.size(), 1u);
}

} // namespace
