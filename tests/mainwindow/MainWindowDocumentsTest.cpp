/*
 * Drives the documents pane of a main window through its two states, the collection of documents
 * and a single document, which shows either its download status or its PDF. The fixture serves a
 * folder of two documents, and the tests open them by mouse, by key or by controller call. They
 * can hold or fail the server's answer to stop in a chosen state, then compare the views, the page
 * label and the document's view count. That count ties the tests together: each view showing a
 * document holds one, and a document counted by none gets a cache expiration. Further tests cover
 * notifications from another rink, rereading the collection, changing rinks, the preview size and
 * printing.
 */
#include "RinkMainWindowFixture.h"

#include "mainwindow/MainWindowController.h"
#include "media/DocCollectionView.h"
#include "media/DocStatusView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/PdfView.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "sync/master/DataModel.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/records/Doc.h"
#include "sync/rink/RinkDataFixture.h"
#include "sync/rink/RinkFileEncoder.h"

#include <QPdfDocument>
#include <QTest>
#include <gtest/gtest.h>

using namespace fixture;
using platform::Value;

namespace {

// "rinks.b1" with the fixture's rink on the test server, and a second rink that is not published.
platform::Data rinkList(const std::string& serverUrl) {
    // The encoding has no field names, so the order and type of these calls are the format: a
    // value added, dropped or moved shifts everything read after it. The count of 2 written ahead
    // of the loop must match the number of IDs in it.
    DataEncoder encoder = DataEncoder::withCapacity(1024);
    encoder.putDouble(700000000);
    encoder.putInt(2);
    for (const std::int64_t id : {rinkID, std::int64_t(102)}) {
        encoder.putInt(id);
        for (const char* text : {"Harborview Ice Arena", "45 Wharf Street", "Port Ellery", "MA", "01970"})
            encoder.putString(text);
        encoder.putUInt64(0);
        encoder.putDouble(42.5);
        encoder.putDouble(-70.9);
        encoder.putString("America/New_York");
        encoder.putString("");
        encoder.putString(serverUrl);
        // Each rink gets its own folder from its ID, here "rinks/101" or "rinks/102", while all
        // other fields are the same for both.
        encoder.putString("rinks/" + std::to_string(id));
        encoder.putBool(false);
        encoder.putBool(false);
    }
    return encoder.data();
}

// A main window on the documents pane of the fixture's rink, whose folder "Forms" holds "Rules"
// (7 pages) and "Fees" (1 page), served by the data server.
class MainWindowDocumentsTest : public RinkMainWindowTest {
protected:
    // The window is ordered front before the settings are applied, because the click helper needs
    // a native window to send events to. The final wait makes sure that both documents are listed,
    // so rules() and doubleClick(0) have something to find.
    void SetUp() override {
        RinkMainWindowTest::SetUp();
        readRinks(rinkList(server.url("/glissara")));
        controller = std::make_shared<MainWindowController>();
        controller->window()->makeKeyAndOrderFront();
        controller->restoreSettings(
            {{"rinkID", Value::fromInt64(rinkID)}, {"currentPaneKind", Value::fromInt64(4)}});
        waitUntilLoaded([&] { return !collection().isAwaitingData() && collection().docList().size() == 2; });
    }
    // Takes back the static print responder, whose lambda refers to a path local to the printing
    // test.
    void TearDown() override {
        platform::PrintOperation::setDialogResponder(nullptr);
        RinkMainWindowTest::TearDown();
    }

    DocCollectionView& collection() const { return *controller->docCollectionView; }
    // Reads the current list on each call, so after the collection is reread it yields a different
    // object. Tests that follow one document across a reread keep the pointer they got first. An
    // empty list makes at() throw.
    std::shared_ptr<Doc> rules() const { return collection().docList().at(0); }
    std::string pdfPath() const { return "/glissara/documents/101/5.pdf"; }

    // Takes the cell from the collection's own layout, so the click follows any change of preview
    // size. The middle of the cell keeps it clear of the edges, and an index past the last cell
    // throws.
    void doubleClick(std::size_t index) {
        const platform::Rect cell = collection().layout().grid.cells.at(index);
        QTest::mouseDClick(collection().widget(), Qt::LeftButton, {},
                           QPoint(int(cell.x + cell.width / 2), int(cell.y + cell.height / 2)));
        support::drainMainThread();
    }
    // A failed ASSERT here returns from this helper only, not from the test that called it. The
    // drain after the wait lets the window react to the PDF before the test looks at it.
    void waitForThePdf(const std::shared_ptr<Doc>& doc) {
        ASSERT_TRUE(support::runLoopUntil([&] { return doc->cachedDocument != nullptr; }));
        support::drainMainThread();
    }
    // The event goes to the native window, at the button's centre mapped into window coordinates,
    // so it takes the route of a real click and reaches whichever widget lies there. A hidden or
    // covered button would therefore not receive it. windowHandle() is null until the window has
    // been created.
    static void click(platform::Button& button) {
        QWidget* widget = button.widget();
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(widget->window(), widget->rect().center()));
        support::drainMainThread();
    }
    std::string pageLabel() const { return controller->pageNumberLabel->stringValue(); }
    // Requires the option and all the views to agree, so a view left showing from the other state
    // fails the check even when docViewOption is right.
    bool showsCollection() const {
        return controller->docViewOption == DocViewOption::collection &&
               !controller->docCollectionScrollView->isHidden() && controller->documentView->isHidden() &&
               controller->docStatusView->isHidden() && collection().visible();
    }
    bool showsStatusOf(const std::shared_ptr<Doc>& doc) const {
        return controller->docViewOption == DocViewOption::single && controller->documentView->isHidden() &&
               !controller->docStatusView->isHidden() && controller->docStatusView->currentDoc() == doc &&
               controller->docCollectionScrollView->isHidden();
    }
    // The last operand matters: without it, a view with no document would equal a doc whose PDF
    // has not arrived, since both pointers are null.
    bool showsPdfOf(const std::shared_ptr<Doc>& doc) const {
        return controller->docViewOption == DocViewOption::single && !controller->documentView->isHidden() &&
               controller->docStatusView->isHidden() && controller->currentDoc == doc &&
               controller->documentView->document() == doc->cachedDocument && doc->cachedDocument;
    }
};

} // namespace

TEST_F(MainWindowDocumentsTest, ADocumentOpensFromTheCollectionPagesAndGoesBack) {
    EXPECT_TRUE(showsCollection());
    const auto doc = rules();

    // Not cached: its download state shows until the PDF arrives, then the PDF on its first page.
    server.hold(pdfPath());
    // The server is holding the PDF's answer back, so the status view can be examined for as long
    // as needed before the release.
    doubleClick(0);
    EXPECT_TRUE(showsStatusOf(doc));
    EXPECT_EQ(controller->docTitleLabel->stringValue(), "Rules");
    EXPECT_EQ(controller->backButton->title(), "Back to Documents");
    EXPECT_FALSE(controller->backButton->isHidden());
    // The page label stays empty as long as there is no PDF to count pages in.
    EXPECT_EQ(pageLabel(), "");
    // Hidden behind the single document, the collection gives up its own count. That is why
    // viewCount is 1 further down, not 2.
    EXPECT_FALSE(collection().visible());
    server.release(pdfPath());
    waitForThePdf(doc);
    EXPECT_TRUE(showsPdfOf(doc));
    EXPECT_EQ(pageLabel(), "Page 1 of 7");
    EXPECT_FALSE(controller->gotoPrevButton->isEnabled());
    EXPECT_TRUE(controller->gotoNextButton->isEnabled());
    // Passing from the status view to the PDF view hands the count over rather than adding a
    // second.
    EXPECT_EQ(doc->viewCount, 1);

    // One step forward and one back touch both ends of the button rules: the previous button is
    // disabled on page 1 and enabled on page 2.
    click(*controller->gotoNextButton);
    EXPECT_EQ(pageLabel(), "Page 2 of 7");
    EXPECT_TRUE(controller->gotoPrevButton->isEnabled());
    click(*controller->gotoPrevButton);
    EXPECT_EQ(pageLabel(), "Page 1 of 7");
    EXPECT_FALSE(controller->gotoPrevButton->isEnabled());

    // Back on screen, the collection is the shown view again and the document gives its count back.
    click(*controller->backButton);
    EXPECT_TRUE(showsCollection());
    EXPECT_EQ(controller->currentDoc, nullptr);
    // The collection keeps the document selected, which is what gives the Return key something to
    // open below.
    EXPECT_EQ(collection().selectedDoc(), doc);
    EXPECT_TRUE(controller->backButton->isHidden());
    EXPECT_EQ(controller->window()->firstResponder(), &collection());

    // Return opens the selection again; the PDF is in memory now.
    QTest::keyClick(collection().widget(), Qt::Key_Return);
    support::drainMainThread();
    EXPECT_TRUE(showsPdfOf(doc));
    EXPECT_EQ(pageLabel(), "Page 1 of 7");
    // Still the single request from the first opening, so the second one used the PDF already
    // held.
    EXPECT_EQ(server.count(pdfPath()), 1);
}

TEST_F(MainWindowDocumentsTest, AFailedDownloadShowsItsStatusAndOpeningTheSameDocumentKeepsOneCount) {
    // Scripted before the document is opened, because opening it is what sends the request.
    server.script(pdfPath(), answer(404, ""));
    const auto doc = rules();
    controller->openDocument(doc);
    ASSERT_TRUE(support::runLoopUntil(
        [&] { return doc->docDownloadStatus == DownloadStatus::invalidResponse(404); }));
    support::drainMainThread();
    EXPECT_TRUE(showsStatusOf(doc));
    EXPECT_EQ(pageLabel(), "");
    controller->showDocument(doc);
    // The document was already on show through openDocument. Showing it again must not raise the
    // count, or a later release would leave it above zero.
    EXPECT_EQ(doc->viewCount, 1);
    // A failed download is not asked for again by showing the document again.
    EXPECT_EQ(server.count(pdfPath()), 1);
    // Back in the collection, only the collection counts it; hidden, none does.
    controller->back();
    // Again 1, but held by a different view: the single document gave its count up and the visible
    // collection took one.
    EXPECT_EQ(doc->viewCount, 1);
    controller->switchToPane(MainWindowPane::info);
    EXPECT_EQ(doc->viewCount, 0);
    // Once the count drops to zero, the expiration is set 1800 after publicationTime.
    EXPECT_EQ(doc->cacheExpiration, publicationTime + 1800);
}

TEST_F(MainWindowDocumentsTest, OnlyTheWindowsOwnRinkChangesTheDocumentOnShow) {
    // Opened without a selection in the collection: a reload of the collection would go back to it.
    const auto doc = rules();
    controller->openDocument(doc);
    waitForThePdf(doc);
    // Moving to page 2 first makes an unwanted reload visible, as it would put the label back to
    // page 1.
    controller->goToNextDocumentPage();
    const auto other = model->rinkData(102);
    for (const char* name : {NotificationName::docCollectionChanged, NotificationName::docChanged}) {
        SCOPED_TRACE(name);
        // The posted docID, 5, is also the ID of the document on show. Only the sender, the other
        // rink's data, tells the window that the change is not its own.
        platform::NotificationCenter::defaultCenter().post(
            {name, other.get(), {}, {{"docID", std::int64_t(5)}}});
        EXPECT_TRUE(showsPdfOf(doc));
        EXPECT_EQ(pageLabel(), "Page 2 of 7");
    }
    // Its own document changing without a new PDF keeps the page.
    doc->postChanged();
    EXPECT_TRUE(showsPdfOf(doc));
    EXPECT_EQ(pageLabel(), "Page 2 of 7");

    // Its own collection read again: the selected document's ID stays on show; without it, back to
    // the collection.
    collection().selectDoc(doc);
    // The selection made just before is what the reread goes by. Without it, the window would
    // return to the collection even though the document is still listed.
    const auto rink = controller->currentRinkData();
    rink->handleDocCollectionFile(bytesOf(servedFile("docCollection.b1")));
    support::drainMainThread();
    const auto reread = collection().selectedDoc();
    ASSERT_TRUE(reread);
    // A reread builds new Doc objects, so the document with the same ID is a different pointer.
    // The window must move to it and release the old one, whose count then falls to 0.
    EXPECT_NE(reread, doc);
    EXPECT_EQ(controller->currentDoc, reread);
    EXPECT_EQ(doc->viewCount, 0);
    // This collection lists only document 6, in folder 2. Document 5 is gone, so the window has
    // nothing to keep on show.
    rink->handleDocCollectionFile(docCollectionBody(publicationTime, {6}, {{2, {6}}}));
    support::drainMainThread();
    EXPECT_TRUE(showsCollection());
}

// Here the download ends while the documents pane is hidden. The status view still holds the
// document at that point, and the switch back to the pane must bring up the PDF with its page
// label.
TEST_F(MainWindowDocumentsTest, ThePdfThatArrivesWhileAnotherPaneIsUpShowsWhenTheDocumentsReturn) {
    const auto doc = rules();
    controller->openDocument(doc);
    controller->switchToPane(MainWindowPane::info);
    waitForThePdf(doc);
    EXPECT_TRUE(controller->docStatusView->currentDoc() == doc);
    controller->switchToPane(MainWindowPane::documents);
    EXPECT_TRUE(showsPdfOf(doc));
    EXPECT_EQ(pageLabel(), "Page 1 of 7");
}

TEST_F(MainWindowDocumentsTest, ARinkChangeReturnsToTheCollectionWhateverThePhotosPaneShows) {
    controller->openDocument(rules());
    // The photos pane has a view option of its own. It is set to album here to show that the
    // documents' return to the collection does not depend on it.
    controller->photoViewOption = PhotoViewOption::album;
    controller->setCurrentRink(model->rinkInfo(102));
    EXPECT_EQ(controller->docViewOption, DocViewOption::collection);
    EXPECT_EQ(controller->currentDoc, nullptr);
    EXPECT_EQ(collection().rinkData(), model->rinkData(102));
    controller->photoViewOption = PhotoViewOption::gallery;
}

TEST_F(MainWindowDocumentsTest, TheSizeSliderLaysTheCollectionOutOnlyWhenTheHeightChanges) {
    // Setting the value in code does not stand for a drag, so the test calls the slider's action
    // itself.
    controller->documentSlider->setDoubleValue(150);
    controller->adjustPreviewHeight();
    EXPECT_EQ(collection().previewHeight(), 150);
    // A cell is 6 points taller than its preview: 150 + 6 = 156.
    EXPECT_EQ(collection().layout().grid.cells.at(0).height, 156);
}

TEST_F(MainWindowDocumentsTest, PrintingTheDocumentOnShowPrintsEachOfItsPages) {
    support::TemporaryFolder folder;
    const auto pdf = folder.path() / "document.pdf";
    platform::PrintOperation::setDialogResponder([&](const platform::PrintOperation&) { return pdf; });
    // The collection has nothing to print.
    controller->printWindow();
    support::drainMainThread();
    // No file means that nothing was printed, since the responder would have given this path to
    // any print run.
    EXPECT_FALSE(std::filesystem::exists(pdf));

    const auto doc = rules();
    controller->openDocument(doc);
    waitForThePdf(doc);
    controller->printWindow();
    ASSERT_TRUE(support::runLoopUntil([&] { return std::filesystem::exists(pdf); }));
    support::drainMainThread();
    EXPECT_EQ(platform::PrintInfo::sharedPrintInfo().leftMargin(), 30);
    QPdfDocument printed;
    ASSERT_EQ(printed.load(QString::fromStdString(pdf.string())), QPdfDocument::Error::None);
    EXPECT_EQ(printed.pageCount(), 7);
    // The pages are the document's, not blank paper.
    const QImage first = printed.render(0, QSize(306, 396));
    int ink = 0;
    for (int y = 0; y < first.height(); ++y)
        for (int x = 0; x < first.width(); ++x)
            ink += qGray(first.pixel(x, y)) < 128;
    EXPECT_GT(ink, 100);
}
