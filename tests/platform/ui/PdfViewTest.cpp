/*
 * Shows generated PDF documents in a view and checks the page drawn, the page index, the page
 * change notifications and the printed result. Each page has its own colour in its top half, so a
 * single pixel tells which page is on show and how it is scaled. The fixture keeps the view in a
 * visible window and logs the current index at every notification. Printing goes through a dialog
 * responder that answers with a file path, and the file is then loaded and rendered again to be
 * measured.
 */
#include "platform/ui/PdfView.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/PdfDocument.h"
#include "platform/ui/PrintOperation.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"

#include <QBuffer>
#include <QColor>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

using namespace platform;

namespace {

struct PageSpec {
    QSizeF points;
    QColor color;
};

// A document whose pages have the given sizes, each with its top half in its colour.
std::shared_ptr<PdfDocument> documentWithPages(const std::vector<PageSpec>& pages) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one painter unit is one point, so page sizes can be used directly as
        // drawing coordinates.
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF());
        // Declared last so that it is destroyed first: painting ends and the PDF is completed
        // while the writer and buffer still exist. The bytes are read only after this scope.
        QPainter painter;
        for (std::size_t i = 0; i < pages.size(); ++i) {
            // The size applies to the page started next, so it is set before begin() or newPage().
            writer.setPageSize(QPageSize(pages[i].points, QPageSize::Point));
            if (i == 0)
                painter.begin(&writer);
            else
                writer.newPage();
            painter.fillRect(QRectF(0, 0, pages[i].points.width(), pages[i].points.height() / 2),
                             pages[i].color);
        }
    }
    return std::make_shared<PdfDocument>(Data(bytes.begin(), bytes.end()));
}

const QSizeF letter(612, 792);

// Printed pages come back through image compression: close is enough.
bool near(QColor actual, QColor expected) {
    // Each channel may be off by up to 7: a red of 248 passes for 255, 247 does not. Alpha is not
    // compared.
    return std::abs(actual.red() - expected.red()) < 8 && std::abs(actual.green() - expected.green()) < 8 &&
           std::abs(actual.blue() - expected.blue()) < 8;
}

class PdfViewTest : public testing::Test {
protected:
    void SetUp() override {
        window.contentView()->addSubview(view);
        window.makeKeyAndOrderFront();
        NotificationCenter::defaultCenter().addObserver(this, PdfView::pageChangedNotification, nullptr,
                                                        [this](const Notification& n) {
                                                            EXPECT_EQ(n.object, view.get());
                                                            // Read during the notification, so the view must
                                                            // already have moved to the new page when it
                                                            // announces it.
                                                            pages.push_back(view->currentPageIndex());
                                                        });
    }
    void TearDown() override {
        NotificationCenter::defaultCenter().removeObserver(this);
        // The responder is static and may capture a test's locals, so it must not outlive the
        // test.
        PrintOperation::setDialogResponder(nullptr);
    }

    // The view as drawn, once its page has been rendered in the given colour at the point.
    bool shows(QPoint point, QColor color) {
        // The view is grabbed afresh at each check, because the page may be rendered after the
        // call that selected it.
        return support::runLoopUntil(
            [&] { return view->widget()->grab().toImage().pixelColor(point) == color; });
    }

    Window window{{40, 40, 320, 420}};
    // Letter paper scaled to a width of 306 is 396 high: the page fits.
    std::shared_ptr<PdfView> view = std::make_shared<PdfView>(Rect{0, 0, 306, 420});
    std::vector<int> pages;
};

} // namespace

TEST_F(PdfViewTest, ShowsOnePageAtATimeFittedToItsWidth) {
    view->setDocument(documentWithPages({{letter, Qt::red}, {letter, Qt::green}, {letter, Qt::blue}}));
    EXPECT_EQ(view->pageCount(), 3);
    EXPECT_EQ(view->currentPageIndex(), 0);
    // The page's top half runs to y 198, its bottom half is white, and below the page lies the background.
    EXPECT_TRUE(shows({150, 100}, Qt::red));
    const QImage image = view->widget()->grab().toImage();
    EXPECT_EQ(image.pixelColor(150, 300), QColor(Qt::white));
    // The page ends at y 396 and the view at 420, so y 410 falls in the strip between.
    EXPECT_EQ(image.pixelColor(150, 410), QColor(Qt::gray));
    // Close to the right edge at 306, which shows that the page spans the full width.
    EXPECT_EQ(image.pixelColor(300, 100), QColor(Qt::red));

    view->goToNextPage();
    EXPECT_TRUE(shows({150, 100}, Qt::green));
}

TEST_F(PdfViewTest, StepsThroughThePagesAndAnnouncesEachPageChange) {
    view->setDocument(documentWithPages({{letter, Qt::red}, {letter, Qt::green}, {letter, Qt::blue}}));
    view->goToNextPage();
    view->goToNextPage();
    // On the last page: no page change.
    view->goToNextPage();
    EXPECT_EQ(view->currentPageIndex(), 2);
    view->goToPreviousPage();
    // Setting the document announces page 0, the steps give 1 and 2, the refused step adds
    // nothing, and going back gives 1.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 1}));

    view->setDocument(documentWithPages({{letter, Qt::red}}));
    EXPECT_EQ(view->currentPageIndex(), 0);
    view->goToPreviousPage();
    // The new document adds one 0; stepping back from its first page adds nothing.
    EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 1, 0}));

    view->setDocument(nullptr);
    EXPECT_EQ(view->pageCount(), 0);
    EXPECT_EQ(view->currentPageIndex(), 0);
}

TEST_F(PdfViewTest, PrintsItsDocumentPageByPageTurningWidePagesWithAutoRotate) {
    support::TemporaryFolder folder;
    const std::filesystem::path pdf = folder.path() / "document.pdf";
    bool printed = false;
    PrintOperation::setDialogResponder([&](const PrintOperation&) {
        printed = true;
        return pdf;
    });
    view->setDocument(documentWithPages({{letter, Qt::red}, {QSizeF(792, 612), Qt::blue}}));
    PrintInfo info;
    info.setPaperSize({612, 792});
    // Equal margins leave the same border whichever way the paper is turned.
    for (auto setMargin : {&PrintInfo::setLeftMargin, &PrintInfo::setRightMargin, &PrintInfo::setTopMargin,
                           &PrintInfo::setBottomMargin})
        (info.*setMargin)(30);
    view->printWithInfo(info, true);
    ASSERT_TRUE(support::runLoopUntil([&] { return printed; }));

    QPdfDocument document;
    ASSERT_EQ(document.load(QString::fromStdString(pdf.string())), QPdfDocument::Error::None);
    ASSERT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pagePointSize(0), QSizeF(612, 792));
    // The wide page turns the paper instead of being shrunk onto an upright sheet.
    EXPECT_EQ(document.pagePointSize(1), QSizeF(792, 612));

    // The letter page fills the 552 x 732 area from (30, 30) at a scale of 552 / 612, centred
    // in height: it runs from y 30 + (732 - 714.4) / 2 = 38.8, its top half to 396.
    const QImage first = document.render(0, QSize(612, 792));
    EXPECT_TRUE(near(first.pixelColor(306, 45), Qt::red));
    // Below the margin at 30 but above the page's start at 38.8, so this fails if the page is not
    // centred in height.
    EXPECT_FALSE(near(first.pixelColor(306, 34), Qt::red));
    EXPECT_FALSE(near(first.pixelColor(306, 400), Qt::red));
    EXPECT_FALSE(near(first.pixelColor(20, 200), Qt::red));
    const QImage second = document.render(1, QSize(792, 612));
    // The turned paper leaves 732 x 552 points. Height limits the scale to 552 / 612, so the blue
    // half runs from y 30 to 306.
    EXPECT_TRUE(near(second.pixelColor(396, 100), Qt::blue));
}
