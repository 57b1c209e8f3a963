/*
 * Checks what a document does with unsaved edits and with its windows when it is asked to review
 * them, close or let the application quit. Alerts are answered by a responder that records their
 * text and returns the button index in answer, so a test sets answer first and reads alerts
 * afterwards. Reviews and closes may finish in queued work, which is why the main thread is
 * drained before results are read. DocWindow plays the document's windows and takes itself off the
 * document's list when it closes.
 */
#include "shell/LWDocument.h"

#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layouts.h"
#include "platform/ui/MenuItem.h"
#include "shell/DocWindowProtocol.h"
#include "shell/LWAppController.h"
#include "shell/ReviewChangesProtocol.h"
#include "support/EventLoop.h"
#include "support/NotificationRecorder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

using platform::Alert;

namespace {

class DocWindow final : public platform::WindowController,
                        public DocWindowProtocol,
                        public ReviewChangesProtocol {
public:
    DocWindow(LWDocument& document, std::string name)
        : WindowController("DocWindow"), document(document), name(std::move(name)) {}
    // The document tells its home window from the others by this name, so one type can play both.
    std::string className() const override { return name; }
    LWDocument* doc() const override { return &document; }
    bool hasChangesInProgress() const override { return inProgress; }
    // Clearing the flag is what lets the next review find nothing left to ask about.
    void discardChanges() override {
        inProgress = false;
        ++discards;
    }
    void windowWillClose(platform::Window&) override { document.removeWindowController(*this, true); }

    LWDocument& document;
    std::string name;
    bool inProgress = false;
    int discards = 0;
};

class LWDocumentTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        platform::Layouts::registerLayout("DocWindow", [](platform::WindowController& owner) {
            owner.setWindow(std::make_unique<platform::Window>());
        });
    }
    void SetUp() override {
        // answer is read when the alert appears, not when the responder is set, so a test can
        // change it between two reviews.
        Alert::setAutoResponder([this](const Alert& alert) {
            alerts.push_back(alert.messageText());
            return answer;
        });
        // Tests that need a home window must pass this same name to openWindow.
        document->homeWindowClassName = "HomeWindow";
        // The application has to know the document for a quit to ask it, and for its close to have
        // an entry to remove.
        app.openDocuments().push_back(document);
        application.setDelegate(&app);
        application.setExitHandler([this] { ++exits; });
        application.finishLaunching();
    }
    void TearDown() override {
        // The responder captures this fixture, so it is dropped before the fixture goes away.
        Alert::setAutoResponder(nullptr);
        // Closing a window removes its controller from the document's list, so the loop walks a
        // copy. The copy also keeps each controller alive until its own close has returned.
        for (const auto& controller : std::vector(document->windowControllers))
            controller->close();
        support::drainMainThread();
    }

    // Callers may ignore the result: the document's list holds a reference of its own that keeps
    // the controller alive.
    std::shared_ptr<DocWindow> openWindow(const std::string& className) {
        auto controller = std::make_shared<DocWindow>(*document, className);
        document->windowControllers.push_back(controller);
        controller->showWindow();
        return controller;
    }

    support::TemporaryFolder folder;
    LWAppController app{folder.path()};
    platform::Application application;
    int exits = 0;
    std::shared_ptr<LWDocument> document = std::make_shared<LWDocument>();
    std::vector<std::string> alerts;
    int answer = 0;
};

} // namespace

TEST_F(LWDocumentTest, DescribesItselfByItsPath) {
    EXPECT_EQ(document->description(), "unknown url");
    document->url = "/docs/rink.glissara";
    EXPECT_EQ(document->description(), "/docs/rink.glissara");
}

TEST_F(LWDocumentTest, ADocumentWithoutUnsavedChangesIsReviewedAtOnceWithoutASheet) {
    document->reviewUnsavedChanges();
    support::drainMainThread();
    EXPECT_TRUE(alerts.empty());
}

TEST_F(LWDocumentTest, SaveOrCancelOnTheSheetKeepTheDocumentOpenAndEdited) {
    openWindow("HomeWindow");
    document->edited = true;
    // Both buttons leave the document edited and open, so the second round starts from the same
    // state without setting edited again.
    for (int button : {0, 1}) {
        answer = button;
        document->reviewUnsavedChanges();
        support::drainMainThread();
        EXPECT_TRUE(document->isEdited());
        EXPECT_FALSE(document->isClosing());
    }
    EXPECT_EQ(alerts.back(), "This document contains changes which have not been saved.");
}

TEST_F(LWDocumentTest, DiscardClosesTheDocumentOnceAndPostsItsClose) {
    openWindow("HomeWindow");
    document->edited = true;
    support::NotificationRecorder recorder(
        {LWDocument::closedNotification, LWDocument::editedStatusChangedNotification});
    // Button 2 is the one that discards; 0 and 1 keep the document open.
    answer = 2;
    document->reviewUnsavedChanges();
    support::drainMainThread();
    // The document has closed by now. Since the recorder must hold exactly two names, a second
    // closed notification from this call would fail the test.
    document->close();
    support::drainMainThread();
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{LWDocument::editedStatusChangedNotification,
                                                          LWDocument::closedNotification}));
    EXPECT_FALSE(document->isEdited());
    EXPECT_TRUE(document->windowControllers.empty());
    EXPECT_TRUE(app.openDocuments().empty());
}

// With no window there is nothing to attach a sheet to, so the document answers the quit with a
// refusal. A pending termination here would mean that the application was still waiting for an
// answer that cannot come.
TEST_F(LWDocumentTest, AnEditedDocumentWithNoWindowRefusesSoThatTheQuitDoesNotHang) {
    document->edited = true;
    application.terminate();
    support::drainMainThread();
    EXPECT_FALSE(app.terminationPending());
    EXPECT_EQ(exits, 0);
    EXPECT_TRUE(alerts.empty());
}

TEST_F(LWDocumentTest, CloseAllWindowsLeavesTheHomeWindowOpen) {
    const auto home = openWindow("HomeWindow");
    openWindow("SideWindow");
    openWindow("SideWindow");
    // The action is sent by name, the same string the Close All item carries in the menu test
    // below.
    document->tryToPerform("closeAllWindows");
    support::drainMainThread();
    ASSERT_EQ(document->windowControllers.size(), 1u);
    EXPECT_EQ(document->windowControllers.front(), home);
}

TEST_F(LWDocumentTest, SaveAndRevertAreEnabledOnlyWhileEdited) {
    // Save and revert follow the edited flag, Close All is enabled even on an unedited document,
    // and an item without an action is refused.
    platform::MenuItem save("Save", "saveDocument"), revert("Revert", "revertDocumentToSaved"),
        other("Close All", "closeAllWindows"), none("Nothing");
    EXPECT_FALSE(document->validateMenuItem(save));
    EXPECT_FALSE(document->validateMenuItem(revert));
    EXPECT_TRUE(document->validateMenuItem(other));
    EXPECT_FALSE(document->validateMenuItem(none));
    document->edited = true;
    EXPECT_TRUE(document->validateMenuItem(save));
    EXPECT_TRUE(document->validateMenuItem(revert));
}

TEST_F(LWDocumentTest, ClosingTheHomeWindowReviewsWindowsWithChangesInProgress) {
    const auto home = openWindow("HomeWindow");
    const auto side = openWindow("SideWindow");
    side->inProgress = true;
    answer = 1; // "Discard Changes"
    // False means that a review has begun and the caller must wait. Button 1 then discards the
    // side window's changes, so the same call after the drain finds nothing in progress and
    // returns true.
    EXPECT_FALSE(document->reviewChangesInProgress());
    support::drainMainThread();
    EXPECT_EQ(alerts, (std::vector<std::string>{"This window has changes in progress."}));
    EXPECT_EQ(side->discards, 1);
    EXPECT_EQ(document->reviewingWindowController(), nullptr);
    EXPECT_TRUE(document->reviewChangesInProgress());

    // Two windows with changes: one alert, then a review of the first.
    home->inProgress = side->inProgress = true;
    alerts.clear();
    answer = 0;
    EXPECT_FALSE(document->reviewChangesInProgress());
    // The review of the first window may add its own alert within the same call, so only the first
    // text is fixed; its 2 counts home and side.
    ASSERT_GE(alerts.size(), 1u);
    EXPECT_EQ(alerts.front(), "You have 2 windows with changes in progress");
}
