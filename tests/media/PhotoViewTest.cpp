/*
 * Follows a shown PhotoView from the choice of a photo to its pixels: the caption is measured, the
 * image area takes what is left, painting requests the fitting version, and a later paint draws
 * the image or its failure. It also checks the view count that a visible page holds on its photo,
 * and the ways back. Photos belong to the rink, so SetUp loads it before a test looks one up by
 * ID.
 */
#include "media/PhotoView.h"

#include "PhotoGridFixture.h"
#include "media/GridLayout.h"

#include <gtest/gtest.h>

using namespace fixture;

namespace {

// A page of 640 x 400 points, shown, with the photos of photos.json: 11 has a title and a
// description, 12 only a title (160 x 120 and 640 x 480 pixels), 14 neither.
class PhotoViewTest : public MediaViewTest<PhotoView> {
protected:
    void SetUp() override {
        MediaViewTest::SetUp();
        view->setWindowController(&controller);
        loadRink();
    }

    std::shared_ptr<Photo> photo(std::int64_t photoID) const { return rink->photoForID(photoID); }
    void show(std::int64_t photoID) {
        view->setIsVisible(true);
        view->setCurrentPhoto(photo(photoID));
    }
    void doubleClickAtCentre() const {
        QWidget* widget = view->widget();
        const QPoint centre = widget->rect().center();
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, centre);
        support::drainMainThread();
    }
};

TEST_F(PhotoViewTest, TheCaptionTakesWhatTheTitleAndDescriptionNeed) {
    const double height = 400;
    show(14);
    // Even without text the caption keeps 13 points. The area's height loses 45: margins of 12
    // above and below, these 13, and 8 more.
    EXPECT_EQ(view->captionHeight(), 13);
    EXPECT_EQ(view->imageArea(), (platform::Rect{12, 12, 640 - 24, height - 45}));

    view->setCurrentPhoto(photo(12));
    EXPECT_GT(view->titleHeight(), 0);
    EXPECT_EQ(view->descrHeight(), 0);
    EXPECT_EQ(view->captionHeight(), view->titleHeight());
    // Offsets are measured from the page's top. An absent description has no height and starts at
    // the bottom margin, 400 - 12 = 388, so the title ends right there, without the gap of 2 that
    // separates two texts.
    EXPECT_EQ(view->descrOffset(), height - 12);
    EXPECT_EQ(view->titleOffset(), height - 12 - view->titleHeight());

    view->setCurrentPhoto(photo(11));
    EXPECT_GT(view->descrHeight(), 0);
    EXPECT_EQ(view->captionHeight(), view->titleHeight() + view->descrHeight() + 2);
    EXPECT_EQ(view->descrOffset(), height - 12 - view->descrHeight());
    EXPECT_EQ(view->titleOffset(), view->descrOffset() - view->titleHeight() - 2);
}

TEST_F(PhotoViewTest, TheVersionIsTheFirstWithThePixelsTheAreaNeeds) {
    // The 616 x ~340 point area needs the 640 x 480 version at 72 dpi; in a 150-point square
    // page the 160 x 120 one is enough; at 144 dpi even the last is too small, and is taken.
    const struct {
        double scale;
        platform::Rect frame;
        int version;
    } cases[] = {{1, {0, 0, 640, 400}, 2}, {1, {0, 0, 150, 150}, 1}, {2, {0, 0, 640, 400}, 2}};
    for (const auto& c : cases) {
        // Cached pictures could answer the paint without a request, so each case starts without
        // them.
        std::filesystem::remove_all(rinkFolder() / "Photos");
        useScreenScale(c.scale);
        view->setFrame(c.frame);
        show(12);
        view->updateLayout();
        // Requests made up to here are forgotten, so the counts below belong to this paint.
        server.clear();
        picture();
        settle(*rink);
        for (int version = 1; version <= 2; ++version)
            EXPECT_EQ(server.count(photoFile(12, version)), version == c.version ? 1 : 0)
                << c.frame.width << " at " << c.scale << ": version " << version;
        // The page lets go of the old photo before the reload, which creates a new rink, so the
        // next case does not meet the image this one downloaded.
        view->setCurrentPhoto(nullptr);
        loadRink();
    }
}

TEST_F(PhotoViewTest, ThePhotosJpegIsDrawnFittedAndCentred) {
    show(12);
    // The first paint starts the download; the run loop then has to turn until the image has
    // arrived on the photo.
    ASSERT_TRUE(support::runLoopUntil([&] {
        picture();
        return photo(12)->image(2) != nullptr;
    }));
    support::drainMainThread();
    const QImage shown = picture();
    const QImage file(QString::fromStdString(servedFile("../../photos/101/12-2.jpg").string()));
    ASSERT_EQ(file.width(), 640);
    const platform::Rect drawn = fittedImageRect(view->imageArea(), {640, 480});
    const double scale = drawn.width / 640;
    // The sample points are pixels of the 640 x 480 file, scaled into the drawn rectangle. The
    // tolerance of 0.1 leaves room for resampling.
    for (const auto& [x, y] : {std::pair{20.0, 20.0}, {320.0, 240.0}, {600.0, 440.0}}) {
        const QColor on = shown.pixelColor(int(drawn.x + x * scale), int(drawn.y + y * scale));
        const QColor source = file.pixelColor(int(x), int(y));
        EXPECT_NEAR(on.redF(), source.redF(), 0.1) << x;
        EXPECT_NEAR(on.greenF(), source.greenF(), 0.1) << x;
        EXPECT_NEAR(on.blueF(), source.blueF(), 0.1) << x;
    }
    // Left and right of the fitted image only the page's background.
    const QColor outside = shown.pixelColor(int(drawn.x - 4), int(drawn.midY()));
    EXPECT_NEAR(outside.redF(), contentBackgroundColor().rgba().red, 0.02);
}

TEST_F(PhotoViewTest, AFailedDownloadIsFramedInTheImageArea) {
    server.script(photoFile(12, 2), answer(404, "missing"));
    show(12);
    picture();
    ASSERT_TRUE(support::runLoopUntil([&] {
        const auto status = photo(12)->downloadStatus(2);
        return status && *status == DownloadStatus::invalidResponse(404);
    }));
    support::drainMainThread();
    const QImage shown = picture();
    const platform::Rect area = view->imageArea();
    const QColor inside = shown.pixelColor(int(area.x + 20), int(area.y + 20));
    const QColor frame = shown.pixelColor(int(area.x), int(area.y + 20));
    // No frame colour is fixed here: the area's left edge has to differ from a point 20 points
    // further in by more than 0.05, red and green taken together.
    EXPECT_GT(std::abs(frame.redF() - inside.redF()) + std::abs(frame.greenF() - inside.greenF()), 0.05);
}

TEST_F(PhotoViewTest, AShownPageCountsItsPhotoAndHidingGivesTheCountBack) {
    const auto blueLine = photo(11);
    const auto centreIce = photo(12);
    view->setCurrentPhoto(blueLine);
    EXPECT_EQ(blueLine->viewCount(), 0);
    view->setIsVisible(true);
    EXPECT_EQ(blueLine->viewCount(), 1);
    // Repeating either call with the same value must not count the photo twice.
    view->setIsVisible(true);
    view->setCurrentPhoto(blueLine);
    EXPECT_EQ(blueLine->viewCount(), 1);

    view->setCurrentPhoto(centreIce);
    EXPECT_EQ(centreIce->viewCount(), 1);
    EXPECT_EQ(blueLine->viewCount(), 0);
    EXPECT_EQ(blueLine->cacheExpiration(), publicationTime + 1800);

    // Giving a count back sets the expiry to the current time plus 1800. Moving the clock by 10
    // first shows that hiding the page sets it anew.
    platform::Clock::setNow(publicationTime + 10);
    view->setIsVisible(false);
    EXPECT_EQ(centreIce->viewCount(), 0);
    EXPECT_EQ(centreIce->cacheExpiration(), publicationTime + 10 + 1800);
    // A hidden page counts nothing.
    view->setCurrentPhoto(blueLine);
    EXPECT_EQ(blueLine->viewCount(), 0);
}

TEST_F(PhotoViewTest, ADoubleClickOnAPhotoAndEscapeGoBack) {
    view->setIsVisible(true);
    doubleClickAtCentre();
    // Without a photo a double click does nothing, while Escape already goes back.
    EXPECT_EQ(controller.backs, 0);
    QTest::keyClick(view->widget(), Qt::Key_Escape);
    EXPECT_EQ(controller.backs, 1);
    view->setCurrentPhoto(photo(11));
    doubleClickAtCentre();
    EXPECT_EQ(controller.backs, 2);
}

} // namespace
