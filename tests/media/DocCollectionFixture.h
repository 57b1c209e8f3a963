/*
 * Turns short descriptions of documents and folders into the bytes of a collection file, feeds
 * them to a rink's data and shows the result in a real main window. A test normally publishes
 * first and then opens the documents pane; publishing again while the window is open plays a
 * re-read by the server. The input helpers send Qt events straight to a view's widget. They drain
 * the main thread before they return, so that a test can check the outcome on its next line.
 */
#pragma once

#include "mainwindow/MainWindowFixture.h"
#include "media/DocCollectionView.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/ViewWidget.h"
#include "shell/SharedStyles.h"
#include "sync/encoding/DataDecoder.h"
#include "sync/rink/RinkData.h"

#include <QImage>
#include <QTest>

#include <string>
#include <vector>

namespace fixture {

// The defaults let a test name just what it is about: {5, "Rules"} is a document of 1 page and 950
// bytes, without preview versions.
struct DocSpec {
    std::int64_t docID;
    std::string title = "";
    std::string descr = "";
    std::int64_t pageCount = 1;
    std::int64_t fileSize = 950;
    std::vector<ImageVersion> versions = {};
};

struct FolderSpec {
    std::int64_t folderID;
    std::string title = "";
    std::string descr = "";
    // The IDs are written as given, so a folder may list a document that the collection lacks.
    std::vector<std::int64_t> docIDs = {};
};

// "docCollection.b1" of the documents (sorted by ID, as the server lists them) and folders.
inline platform::Data docCollectionFile(const std::vector<DocSpec>& docs,
                                        const std::vector<FolderSpec>& folders,
                                        platform::TimeInterval date = 700000000) {
    // The data has no field tags, so the order of these calls is the format. Each list follows its
    // count; a document without versions ends with a count of 0.
    DataEncoder encoder = DataEncoder::withCapacity(4096);
    encoder.putDouble(date);
    encoder.putInt(std::int64_t(docs.size()));
    for (const DocSpec& doc : docs) {
        encoder.putInt(doc.docID);
        encoder.putString(doc.title);
        encoder.putString(doc.descr);
        encoder.putInt(doc.pageCount);
        encoder.putInt(doc.fileSize);
        encoder.putDouble(date);
        encoder.putInt(std::int64_t(doc.versions.size()));
        for (const ImageVersion& version : doc.versions) {
            encoder.putDouble(version.size.width);
            encoder.putDouble(version.size.height);
            encoder.putInt(version.fileSize);
            encoder.putDouble(version.fileDate);
        }
    }
    encoder.putInt(std::int64_t(folders.size()));
    for (const FolderSpec& folder : folders) {
        encoder.putInt(folder.folderID);
        encoder.putString(folder.title);
        encoder.putString(folder.descr);
        encoder.putInt(std::int64_t(folder.docIDs.size()));
        for (const std::int64_t id : folder.docIDs)
            encoder.putInt(id);
    }
    return encoder.data();
}

// A main window on the documents pane, whose collection shows the documents that a test gives
// the rinks 12 and 30.
class DocCollectionTest : public MainWindowTest {
protected:
    void SetUp() override {
        setUpAppearance();
        MainWindowTest::SetUp();
    }

    void publish(std::int64_t rinkID, const std::vector<DocSpec>& docs,
                 const std::vector<FolderSpec>& folders) {
        DataDecoder decoder(docCollectionFile(docs, folders));
        // The parser starts at the document count, so the leading date has to be consumed first.
        decoder.getDouble(); // the file's date, which the file reader takes
        // A failed ASSERT leaves just this helper, not the test that called it.
        ASSERT_TRUE(model->rinkData(rinkID)->parseDocCollection(decoder));
        support::drainMainThread();
    }

    MainWindowController& openDocuments(std::optional<std::int64_t> rinkID) {
        MainWindowController& c = open();
        c.window()->makeKeyAndOrderFront();
        // Without a rink ID the window keeps the rink it opened with.
        if (rinkID) c.setCurrentRink(model->rinkInfo(*rinkID));
        c.switchToPane(MainWindowPane::documents);
        support::drainMainThread();
        return c;
    }

    static QImage render(const platform::View& view) { return view.widget()->grab().toImage(); }

    static void click(const platform::View& view, platform::Point point, int clicks = 1) {
        // The point is in the view's coordinates, and its fractions are cut off.
        const QPoint at(int(point.x), int(point.y));
        if (clicks == 2)
            QTest::mouseDClick(view.widget(), Qt::LeftButton, Qt::NoModifier, at);
        else
            QTest::mouseClick(view.widget(), Qt::LeftButton, Qt::NoModifier, at);
        support::drainMainThread();
    }

    static void press(const platform::View& view, Qt::Key key) {
        QTest::keyClick(view.widget(), key);
        support::drainMainThread();
    }
};

} // namespace fixture
