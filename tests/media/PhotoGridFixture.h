/*
 * Puts a grid or page view into a real window and feeds it a rink from a local data server, so
 * that tests can paint it, send it input and read back pixels or requests. SetUp builds the
 * display, the scroll view, the view and the window; a test calls loadRink before it asks for
 * photos, and hands the controller to the view to see what was opened. The input helpers drain the
 * main thread, so queued effects can be checked once they return.
 */
#pragma once

#include "media/MediaWindowProtocol.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "shell/SharedStyles.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/records/Photo.h"
#include "sync/records/PhotoAlbum.h"
#include "sync/rink/RinkDataFixture.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace fixture {

// The window of a grid or a page: what they asked it to open, and how often to go back.
class RecordingMediaWindow final : public MediaWindowProtocol {
public:
    explicit RecordingMediaWindow(platform::Window& window) : host(window) {}

    platform::Window* window() override { return &host; }
    void openAlbum(const std::shared_ptr<PhotoAlbum>& album) override { openedAlbums.push_back(album); }
    void openPhoto(const std::shared_ptr<Photo>& photo) override { openedPhotos.push_back(photo); }
    void openDocument(const std::shared_ptr<Doc>&) override {}
    void back() override { ++backs; }

    std::vector<std::shared_ptr<PhotoAlbum>> openedAlbums;
    std::vector<std::shared_ptr<Photo>> openedPhotos;
    int backs = 0;

private:
    platform::Window& host;
};

// A shown window with the view inside a scroll view, on one display of the given pixels per point,
// and the rink of photos.json from a data server on 127.0.0.1.
template <typename GridView> class MediaViewTest : public RinkDataTest {
protected:
    void SetUp() override {
        RinkDataTest::SetUp();
        setUpAppearance();
        useScreenScale(1);
        scroller = std::make_shared<platform::ScrollView>(platform::Rect{0, 0, 640, 400});
        view = std::make_shared<GridView>(platform::Rect{0, 0, 640, 400});
        scroller->setDocumentView(view);
        window.contentView()->addSubview(scroller);
        window.makeKeyAndOrderFront();
    }

    void TearDown() override {
        // The view is closed and released before the rink, and the rink before the base fixture is
        // torn down. The screen list is static state, so the test display is cleared here lest it
        // reach the next test.
        view->close();
        window.close();
        scroller.reset();
        view.reset();
        rink.reset();
        platform::Screen::setScreens(std::nullopt);
        RinkDataTest::TearDown();
    }

    // The display keeps its size in points and changes its pixels per point: at scale 2 a view
    // needs twice as many pixels each way, as at 144 dpi.
    static void useScreenScale(double scale) {
        platform::Screen::setScreens(
            std::vector<platform::Screen>{{{0, 0, 1920, 1200}, {0, 0, 1920, 1200}, "test", scale}});
    }

    // The rink's files cached and its photo collection read.
    std::shared_ptr<RinkData> loadRink() {
        rink = RinkData::create(rinkID);
        refresh(*rink);
        rink->readPhotoCollectionFile();
        settle(*rink);
        return rink;
    }

    // The cached collection read once more: every album and photo is a new object.
    void rereadPhotoCollection() {
        DataDecoder decoder(bytesOf(cachedFile("photoCollection.b1")));
        // A double precedes the collection in the file and has to be consumed before
        // parsePhotoCollection gets the decoder.
        decoder.getDouble();
        ASSERT_TRUE(rink->parsePhotoCollection(decoder));
        support::drainMainThread();
    }

    std::string photoFile(std::int64_t photoID, int version) const {
        return "/glissara/photos/101/" + std::to_string(photoID) + "-" + std::to_string(version) + ".jpg";
    }

    // Grabbing paints the widget at once, and painting is also what makes a page request its
    // photo, so tests may call this for that effect alone.
    QImage picture() const { return view->widget()->grab().toImage(); }

    void click(platform::Point point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::mouseClick(view->widget(), Qt::LeftButton, modifiers, QPoint(int(point.x), int(point.y)));
        support::drainMainThread();
    }
    // Two points let the clicks land on different items.
    void doubleClick(platform::Point first, platform::Point second) const {
        QWidget* widget = view->widget();
        const QPoint a(int(first.x), int(first.y));
        const QPoint b(int(second.x), int(second.y));
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, a);
        QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, b);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, b);
        support::drainMainThread();
    }
    void key(Qt::Key key) const {
        QTest::keyClick(view->widget(), key);
        support::drainMainThread();
    }

    platform::Window window{{40, 40, 700, 480}};
    // Keeps a reference to the window, so it has to be declared after it.
    RecordingMediaWindow controller{window};
    std::shared_ptr<platform::ScrollView> scroller;
    std::shared_ptr<GridView> view;
    std::shared_ptr<RinkData> rink;
};

} // namespace fixture
