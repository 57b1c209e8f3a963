/*
 * Checks the panel that stands in for a document and tells the state of its download. The wording
 * is tested on its own through the text function; the view is then grabbed as an image to check
 * its frame, background and centred text. The last test puts the view in a window, posts change
 * notifications and counts the paints that follow. Documents are built directly on a fake rink
 * store, whose sender object is what the notifications are matched against.
 */
#include "media/DocStatusView.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "shell/DownloadStatusText.h"
#include "shell/SharedStyles.h"
#include "support/EventLoop.h"
#include "support/FakeRinkStore.h"
#include "support/Ink.h"
#include "support/PaintRecorder.h"
#include "support/TemporaryFolder.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Doc.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

using platform::Rect;

class DocStatusViewTest : public testing::Test {
protected:
    void SetUp() override { setUpAppearance(); }

    std::shared_ptr<Doc> document(std::int64_t docID, DownloadStatus status,
                                  const std::shared_ptr<support::FakeRinkStore>& rink) {
        auto doc = std::make_shared<Doc>(docID, "Rules", "", 3, 1000, 0, std::vector<ImageVersion>{}, rink);
        doc->docDownloadStatus = std::move(status);
        return doc;
    }

    QImage render(DocStatusView& view) { return view.widget()->grab().toImage(); }

    // The folder is declared before the store because the store is built from its path. Members
    // are destroyed in reverse order, so the folder also outlives the store's use by the fixture.
    support::TemporaryFolder folder;
    std::shared_ptr<support::FakeRinkStore> store = std::make_shared<support::FakeRinkStore>(folder.path());
};

TEST(DocStatusText, TheWordsOfEachDownloadState) {
    // An idle download has no text at all. The second argument is the wording for invalid data,
    // and the other states ignore it.
    EXPECT_EQ(downloadStatusText(DownloadStatus::idle(), "Not a valid PDF document"), "");
    EXPECT_EQ(downloadStatusText(DownloadStatus::requested(), "Not a valid PDF document"),
              "Download in progress...");
    EXPECT_EQ(downloadStatusText(DownloadStatus::invalidData(), "Not a valid PDF document"),
              "Not a valid PDF document");
    EXPECT_EQ(downloadStatusText(DownloadStatus::noResponse("Connection refused"), "x"),
              "Download Failed\nConnection refused");
    // The status code stands on a line of its own, with its meaning below it, which makes three
    // lines in all.
    EXPECT_EQ(downloadStatusText(DownloadStatus::invalidResponse(404), "x"),
              "Download Error\n404\nnot found");
}

TEST_F(DocStatusViewTest, WithoutATextOnlyTheFramedPanelIsDrawn) {
    DocStatusView view(Rect{0, 0, 300, 200});
    view.awakeFromNib();
    const auto idle = document(5, DownloadStatus::idle(), store);
    // A null document has to look the same as one whose download has not started.
    for (const std::shared_ptr<Doc>& doc : {std::shared_ptr<Doc>(), idle}) {
        view.setCurrentDoc(doc);
        const QImage image = render(view);
        // The leftmost column belongs to the 1-point frame, and row 100 is halfway down, clear of
        // the corners.
        const QColor frame = image.pixelColor(0, 100);
        EXPECT_NEAR(frame.redF(), platform::Color::gridColor().rgba().red, 0.02);
        EXPECT_NEAR(image.pixelColor(150, 100).redF(), platform::Color::windowBackgroundColor().rgba().red,
                    0.02);
        // Cuts the frame away on all four sides, since it might count as ink.
        const QImage inside = image.copy(1, 1, 298, 198);
        EXPECT_TRUE(support::inkBounds(inside).isEmpty());
    }
}

TEST_F(DocStatusViewTest, AFailedDownloadShowsThreeCentredLinesInsideThePanel) {
    DocStatusView view(Rect{0, 0, 400, 300});
    view.awakeFromNib();
    view.setCurrentDoc(document(5, DownloadStatus::requested(), store));
    // The one-line message serves as the measure of a line, so that the test does not depend on
    // the size of the font.
    const QRect oneLine = support::inkBounds(render(view).copy(1, 1, 398, 298));
    view.setCurrentDoc(document(5, DownloadStatus::invalidResponse(404), store));
    // The crop moved the origin by 1 in both directions. Shifting the bounds back makes them
    // comparable with the view's centre at 200, 150.
    const QRect threeLines = support::inkBounds(render(view).copy(1, 1, 398, 298)).translated(1, 1);
    ASSERT_FALSE(oneLine.isEmpty());
    ASSERT_FALSE(threeLines.isEmpty());
    // Two lines would stay below two and a half times the measured height, so this shows that none
    // of the three is missing.
    EXPECT_GT(threeLines.height(), 2.5 * oneLine.height());
    EXPECT_NEAR(threeLines.center().x(), 200, 3);
    EXPECT_NEAR(threeLines.center().y(), 150, 3);
    // The text keeps 20 points free on both sides of the 400-point panel.
    EXPECT_GE(threeLines.left(), 20);
    EXPECT_LE(threeLines.right(), 380);
}

TEST_F(DocStatusViewTest, RedrawsOnlyForItsOwnDocumentAndNothingAfterClose) {
    platform::Window window(Rect{40, 40, 300, 200});
    auto view = std::make_shared<DocStatusView>(Rect{0, 0, 300, 200});
    window.setContentView(std::make_shared<platform::View>(Rect{0, 0, 300, 200}));
    window.contentView()->addSubview(view);
    view->awakeFromNib();
    // This store uses the same folder but has a sender of its own, which makes it another rink to
    // the view.
    const auto other = std::make_shared<support::FakeRinkStore>(folder.path());
    view->setCurrentDoc(document(5, DownloadStatus::requested(), store));
    window.makeKeyAndOrderFront();
    // The first paint has to be over before the recorder starts, or it would count for the first
    // step.
    support::drainMainThread();
    support::PaintRecorder recorder(view->widget());
    struct Step {
        const char* what;
        const void* object;
        platform::UserInfo userInfo;
        bool redraws;
    };
    // A redraw needs both the sender and the document ID to match. The steps change one of them at
    // a time, and the last leaves the ID out, which must count as no match.
    const Step steps[] = {
        {"its document", store->sender.get(), {{"docID", std::int64_t(5)}}, true},
        {"another document", store->sender.get(), {{"docID", std::int64_t(6)}}, false},
        {"another rink", other->sender.get(), {{"docID", std::int64_t(5)}}, false},
        {"no document ID", store->sender.get(), {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        recorder.paints = 0;
        platform::NotificationCenter::defaultCenter().post(
            {NotificationName::docChanged, step.object, {}, step.userInfo});
        // Repainting is deferred to the event loop, so the count is not final until the loop has
        // run.
        support::drainMainThread();
        EXPECT_EQ(recorder.paints > 0, step.redraws);
    }
    view->close();
    const QImage closed = render(*view);
    // A closed view no longer draws its frame. The pixel that was grid-coloured before has to
    // differ from that colour by more than 0.05 in red and green together.
    EXPECT_GT(std::abs(closed.pixelColor(0, 100).redF() - platform::Color::gridColor().rgba().red) +
                  std::abs(closed.pixelColor(0, 100).greenF() - platform::Color::gridColor().rgba().green),
              0.05);
    window.close();
}

} // namespace
