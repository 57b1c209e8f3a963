/*
 * Checks which addresses the workspace opens, with a local object receiving the URLs that Qt would
 * otherwise send to the desktop. Web addresses must reach that object unchanged and in order, and
 * the rest must be refused with a line on standard output.
 */
#include "platform/ui/Workspace.h"

#include <QDesktopServices>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Stands in for the browser: Qt hands it the URLs it would open.
class Browser final : public QObject {
    Q_OBJECT
public:
    QStringList opened;
public slots:
    // Qt calls this slot by its name, given as a string in SetUp, so the two must be renamed
    // together.
    void open(const QUrl& url) { opened << url.toString(); }
};

class WorkspaceTest : public testing::Test {
protected:
    // Schemes that should be refused get the handler too, so one that slips through is recorded
    // and no program starts.
    void SetUp() override {
        for (const char* scheme : {"http", "https", "file", "mailto", "javascript", "ftp"})
            QDesktopServices::setUrlHandler(scheme, &browser, "open");
    }
    // Takes the handlers out while the browser object still exists, since Qt would otherwise keep
    // pointing to it.
    void TearDown() override {
        for (const char* scheme : {"http", "https", "file", "mailto", "javascript", "ftp"})
            QDesktopServices::unsetUrlHandler(scheme);
    }
    Browser browser;
};

} // namespace

TEST_F(WorkspaceTest, WebPagesOpen) {
    EXPECT_TRUE(Workspace::openUrl("https://rinks.example.org/glissara"));
    EXPECT_TRUE(Workspace::openUrl("http://127.0.0.1:8080/update"));
    EXPECT_EQ(browser.opened,
              (QStringList{"https://rinks.example.org/glissara", "http://127.0.0.1:8080/update"}));
}

// The last three have no foreign scheme: one lacks a host, one is plain text and one is empty.
TEST_F(WorkspaceTest, AnythingElseIsRefusedAndTraced) {
    for (const char* url : {"file:///etc/passwd", "mailto:rink@example.org", "javascript:alert(1)",
                            "ftp://example.org/x", "https://", "not a url", ""}) {
        testing::internal::CaptureStdout();
        EXPECT_FALSE(Workspace::openUrl(url)) << url;
        // Reading the output also ends the capture, which must happen before the next round starts
        // a new one.
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  std::string("Workspace: refused to open \"") + url + "\"\n");
    }
    EXPECT_TRUE(browser.opened.isEmpty());
}

#include "WorkspaceTest.moc"
