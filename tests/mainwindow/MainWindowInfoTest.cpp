/*
 * Exercises the info pane of the main window: the rink's text, its cover photo and logo, and the
 * website and map buttons. Each test makes a rink the window's current one, lets its main file
 * load, and reads the pane's views or the server's request log. Some then change the rink list
 * entry or clear the rink to see the pane follow. Photo tests depend on the screens set for the
 * test and on the view's size, and the button tests record what would be opened instead of opening
 * it.
 */
#include "SampleMainWindowFixture.h"

#include "mainwindow/MainWindowController.h"

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "platform/ui/detail/WindowWidget.h"
#include "shell/BoxView.h"
#include "shell/ImageDisplayView.h"
#include "shell/SharedStyles.h"
#include "shell/WindowPane.h"
#include "sync/records/Photo.h"

#include <QImage>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <limits>

namespace {

constexpr std::int64_t harborview = 101;
constexpr std::int64_t coverPhotoID = 11;

// A main window on the info pane of the sample's first rink, its main file read from the server.
class MainWindowInfoTest : public fixture::SampleMainWindowTest {
protected:
    // The model comes first, then the appearance, and the window last, as it is built on both.
    // TearDown runs the other way round.
    void SetUp() override {
        fixture::DataModelTest::SetUp();
        setUpAppearance();
        openMainWindow();
    }
    // The window is closed while the model still exists. The screen list is static, so the one a
    // test installed is withdrawn here, even when that test stopped early at an ASSERT.
    void TearDown() override {
        closeMainWindow();
        platform::Screen::setScreens(std::nullopt);
        fixture::DataModelTest::TearDown();
    }
    // The rink as the window's, once its main file (and with it the cover photo) is in.
    RinkData& showRink() {
        // Choosing the rink starts the loading and settle() waits for it, so the caller can look
        // at the cover photo at once. The reference belongs to the rink that is current now, not
        // to one chosen later.
        controller->setCurrentRink(model->rinkInfo(harborview));
        settle();
        return *controller->currentRinkData();
    }
    // The slash in front makes the whole file name count: "11-2.jpg" must not match a path ending
    // in "111-2.jpg".
    int photoRequests(const std::string& file) const {
        const auto paths = requestedPaths();
        return int(std::count_if(paths.begin(), paths.end(),
                                 [&](const auto& path) { return path.ends_with("/" + file); }));
    }
    // Sends a real mouse click through the native window, so the window has to be on screen first.
    // The tests that use it order it front beforehand.
    void click(platform::Button& button) {
        QWidget* widget = button.widget();
        QTest::mouseClick(widget->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          widget->mapTo(widget->window(), widget->rect().center()));
    }
    // Starts from a copy of the current fields, because update() takes a complete set and anything
    // left out would be blanked. The copy is made under the rink list's lock, which ends with the
    // inner block, before update() is called.
    void changeRink(const std::string& website, double latitude, double longitude) {
        const auto rink = model->rinkInfo(harborview);
        RinkInfoFields fields;
        {
            std::lock_guard lock(model->rinkListLock());
            fields = *rink;
        }
        fields.websiteUrl = website;
        fields.latitude = latitude;
        fields.longitude = longitude;
        rink->update(fields);
        // The change reaches the pane on the main thread, so without this drain the buttons would
        // still act on the old entry.
        support::drainMainThread();
    }
};

} // namespace

TEST_F(MainWindowInfoTest, TheTextIsTheRinksNameAddressAndPhoneAndWithoutARinkTheLabelShows) {
    // No rink has been chosen yet, so this checks the state in which the pane starts.
    EXPECT_FALSE(controller->noRinkSelectedLabel->isHidden());
    EXPECT_EQ(controller->rinkInfoField->stringValue(), "");
    showRink();
    EXPECT_EQ(controller->rinkInfoField->stringValue(),
              "Harborview Ice Arena\n45 Wharf Street\nPort Ellery, MA  01970\n\n(978) 555-0142");
    EXPECT_TRUE(controller->noRinkSelectedLabel->isHidden());

    // A changed rink list entry is shown at once.
    RinkInfoFields fields;
    {
        std::lock_guard lock(model->rinkListLock());
        fields = *model->rinkInfo(harborview);
    }
    // A phone number of 0 and an empty street each drop their line, and the blank line ahead of
    // the phone goes too. Only the name and the city line remain.
    fields.phone = 0;
    fields.street = "";
    model->rinkInfo(harborview)->update(fields);
    support::drainMainThread();
    EXPECT_EQ(controller->rinkInfoField->stringValue(), "Harborview Ice Arena\nPort Ellery, MA  01970");

    controller->setCurrentRink(nullptr);
    EXPECT_EQ(controller->rinkInfoField->stringValue(), "");
    EXPECT_FALSE(controller->noRinkSelectedLabel->isHidden());
    EXPECT_EQ(controller->rinkInfoPhotoView->image(), nullptr);
}

TEST_F(MainWindowInfoTest, TheCoverPhotoIsTheVersionThatFillsTheViewOnItsScreen) {
    // Versions 160 x 107, 480 x 320 and 1200 x 800: a 300 x 200 view needs 300 x 200 pixels on
    // an ordinary screen and 600 x 400 on a high-density one.
    struct Case {
        double scale;
        const char* file;
    };
    // At scale 1, 160 x 107 is too small for 300 x 200 and 480 x 320 is the first that covers it.
    // At scale 2 the view needs 600 x 400, so 480 falls short and the 1200 x 800 version is taken.
    for (const Case c : {Case{1, "11-2.jpg"}, Case{2, "11-3.jpg"}}) {
        SCOPED_TRACE(c.file);
        const platform::Rect frame = controller->window()->frame();
        // The screen and the view's size are set before the rink is shown, because the version is
        // chosen from them when the photo is requested.
        platform::Screen::setScreens(
            std::vector<platform::Screen>{{{0, 0, 1920, 1200}, {0, 0, 1920, 1200}, "test", c.scale}});
        const platform::Rect photo = controller->rinkInfoPhotoView->frame();
        controller->rinkInfoPhotoView->setFrame({photo.x, photo.y, 300, 200});
        // The window must lie on the one screen defined here, or its scale would not be the one
        // the case asks for.
        ASSERT_LT(frame.maxX(), 1920);
        showRink();
        ASSERT_TRUE(support::runLoopUntil([&] { return controller->rinkInfoPhotoView->image() != nullptr; }));
        EXPECT_EQ(photoRequests(c.file), 1);
        const auto& image = controller->rinkInfoPhotoView->image();
        EXPECT_EQ(image->pixelWidth(), c.scale == 1 ? 480 : 1200);
        // Clearing the rink also clears the image. Otherwise the next case's wait would end at
        // once on the old photo.
        controller->setCurrentRink(nullptr);
        server->clear();
    }
}

TEST_F(MainWindowInfoTest, TheCoverPhotoCountsAsShownWhileTheRinkIsTheWindows) {
    RinkData& rink = showRink();
    const auto cover = rink.coverPhotoCache();
    ASSERT_TRUE(cover);
    ASSERT_EQ(cover->photoID, coverPhotoID);
    EXPECT_EQ(cover->viewCount(), 1);
    // While something shows the photo, it has no expiration. One appears below, when the count
    // returns to zero.
    EXPECT_FALSE(cover->cacheExpiration());
    // Bringing the pane up to date again counts the same photo once.
    controller->updateInfoPane();
    EXPECT_EQ(cover->viewCount(), 1);

    controller->setCurrentRink(model->rinkInfo(205));
    settle();
    // Changing rinks releases the old cover and takes the new one. Had the repeated update counted
    // twice, 1 would be left here and the photo would not expire.
    EXPECT_EQ(cover->viewCount(), 0);
    EXPECT_EQ(cover->cacheExpiration(), fixture::publicationTime + 1800);
    const auto other = controller->currentRinkData()->coverPhotoCache();
    ASSERT_TRUE(other);
    EXPECT_EQ(other->viewCount(), 1);
    controller->setCurrentRink(nullptr);
    EXPECT_EQ(other->viewCount(), 0);
    // The controller drops its own pointer too, so a later release cannot take the same count away
    // twice.
    EXPECT_EQ(controller->coverPhoto, nullptr);
}

TEST_F(MainWindowInfoTest, ThePaneShowsTheRinksLogoOffScreen) {
    showRink();
    controller->window()->makeKeyAndOrderFront();
    ImageDisplayView& logoView = *controller->rinkInfoLogoView;
    const auto rink = model->rinkInfo(harborview);
    // This first picture is thrown away. The pixels checked come from a second grab, made once the
    // logo has been decoded.
    logoView.widget()->grab();
    ASSERT_TRUE(support::runLoopUntil([&] {
        // The logo is cached in the rink list entry, so it is read under the list's lock on every
        // turn of the wait.
        std::lock_guard lock(model->rinkListLock());
        return rink->cachedLogoImage && rink->cachedLogoImage->isValid();
    }));
    support::drainMainThread();
    const QImage shown = controller->infoPane->widget()->grab().toImage();
    // The logo view's rectangle in the pane, and the 240 x 120 logo's rectangle inside it.
    const platform::Rect box = controller->infoBoxView->frame();
    const platform::Rect view = logoView.frame();
    // The expected place comes from the view's own fitting rule, so the test does not depend on
    // the pane's size.
    const platform::Rect drawn = ImageDisplayView::imageRect({view.width, view.height}, {240, 120});
    // Each frame is relative to its parent, so the offsets of box, logo view and drawn image add
    // up to a position in the pane.
    const double left = box.x + view.x + drawn.x, top = box.y + view.y + drawn.y;
    // Each channel may be off by up to 5, which allows for scaling: red 0x1b is 27, so 22 to 32
    // pass.
    const auto isLogoBlue = [&](double x, double y) {
        const QColor pixel = shown.pixelColor(int(x), int(y));
        return std::abs(pixel.red() - 0x1b) < 6 && std::abs(pixel.green() - 0x4f) < 6 &&
               std::abs(pixel.blue() - 0x8a) < 6;
    };
    // The logo's corners are round: its edges are checked half-way along, clear of its letters.
    const double middleX = left + drawn.width / 2, middleY = top + drawn.height / 2;
    // The four points inside lie two or three pixels from an edge and the three outside lie three
    // pixels away. A logo shifted or scaled by more than that would fail.
    EXPECT_TRUE(isLogoBlue(left + 2, middleY));
    EXPECT_TRUE(isLogoBlue(left + drawn.width - 3, middleY));
    EXPECT_TRUE(isLogoBlue(middleX, top + 2));
    EXPECT_TRUE(isLogoBlue(middleX, top + drawn.height - 3));
    EXPECT_FALSE(isLogoBlue(left - 3, middleY));
    EXPECT_FALSE(isLogoBlue(middleX, top - 3));
    EXPECT_FALSE(isLogoBlue(middleX, top + drawn.height + 3));
}

TEST_F(MainWindowInfoTest, WebsiteAndMapOpenOnlyUsableAddressesThroughTheOpener) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    showRink();
    controller->window()->makeKeyAndOrderFront();
    // Clicks are delivered through the native window, so it has to be exposed before the first
    // one.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller->window()->widget()));
    struct Case {
        std::string website;
        double latitude, longitude;
        std::vector<std::string> opened;
    };
    // The first row is usable in both parts. The others pair a website of another scheme or
    // without a host with a NaN coordinate or with values beyond 90 degrees of latitude and 180 of
    // longitude, and open nothing.
    const Case cases[] = {
        {"https://harborview-ice.example",
         42.5195,
         -70.8967,
         {"https://harborview-ice.example",
          "https://www.openstreetmap.org/?mlat=42.5195&mlon=-70.8967#map=16/42.5195/-70.8967"}},
        {"javascript:alert(1)", nan, -70.8967, {}},
        {"file:///etc/passwd", 42.5195, nan, {}},
        {"http:///schedule", 91, 200, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.website);
        changeRink(c.website, c.latitude, c.longitude);
        // The buttons are up whenever the rink list gives something to try.
        ASSERT_FALSE(controller->visitWebsiteButton->isHidden());
        ASSERT_FALSE(controller->locateOnMapButton->isHidden());
        // Emptied after the rink changes and before the clicks, so the list holds just this row's
        // results, with the website ahead of the map.
        opener.opened.clear();
        click(*controller->visitWebsiteButton);
        click(*controller->locateOnMapButton);
        EXPECT_EQ(opener.opened, c.opened);
    }
    controller->setCurrentRink(nullptr);
    opener.opened.clear();
    // The actions are called directly here, since they can be reached without the buttons and must
    // do nothing when there is no rink.
    controller->visitWebsite();
    controller->locateOnMap();
    EXPECT_TRUE(opener.opened.empty());
}
