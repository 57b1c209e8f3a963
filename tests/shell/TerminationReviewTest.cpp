/*
 * Tests how LWAppController answers a quit request while documents have unsaved changes. One
 * edited document goes straight to its review, while two bring up an alert first. Reviews run one
 * at a time, and the test reports each outcome through documentReviewed, which leads to the next
 * pending document or ends the review. Alerts are answered by code and the exit handler only
 * counts, so a quit can be observed without ending the test process.
 */
#include "platform/ui/Alert.h"
#include "platform/ui/Application.h"
#include "shell/LWAppController.h"
#include "support/EventLoop.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using platform::Alert;
using platform::Application;
using Reply = platform::ApplicationDelegate::TerminateReply;

namespace {

// Its review only notes the name and does not report back, so a test decides when and how the
// review ends. The list is held by reference and must outlive the document.
class Document final : public DocumentProtocol {
public:
    Document(std::string name, bool edited, std::vector<std::string>& reviews)
        : name(std::move(name)), edited(edited), reviews(reviews) {}
    std::optional<std::filesystem::path> documentURL() const override { return "/docs/" + name; }
    bool isEdited() const override { return edited; }
    std::string description() const override { return name; }
    void reviewUnsavedChanges() override { reviews.push_back(name); }

    std::string name;
    bool edited;
    std::vector<std::string>& reviews;
};

class TerminationReviewTest : public testing::Test {
protected:
    void SetUp() override {
        application.setDelegate(&app);
        application.setExitHandler([this] { ++exits; });
        // Stands in for the user: records the alert and returns answer as the chosen button, 0 for
        // Review and 1 for Cancel Quit.
        Alert::setAutoResponder([this](const Alert& alert) {
            alerts.push_back(alert.messageText() + " / " + alert.informativeText());
            buttons = alert.buttonTitles();
            return answer;
        });
        // Comes after the delegate is set. Until the launch has completed a quit is not held up by
        // edited documents, so the other tests need this step.
        application.finishLaunching();
    }
    void TearDown() override {
        // The responder is set on the class and captures this fixture, so it has to go before the
        // fixture does.
        Alert::setAutoResponder(nullptr);
        support::drainMainThread();
    }

    // The open list shares ownership, so a test may ignore the result unless it wants to report on
    // the document.
    std::shared_ptr<Document> add(const std::string& name, bool edited) {
        auto document = std::make_shared<Document>(name, edited, reviews);
        app.openDocuments().push_back(document);
        return document;
    }

    support::TemporaryFolder folder;
    LWAppController app{folder.path()};
    // Declared after app and so destroyed first, while its delegate still exists.
    Application application;
    int exits = 0;
    std::vector<std::string> reviews;
    std::vector<std::string> alerts;
    std::vector<std::string> buttons;
    int answer = 0;
};

} // namespace

TEST_F(TerminationReviewTest, BeforeTheLaunchHasCompletedTheApplicationQuitsAtOnce) {
    support::TemporaryFolder other;
    LWAppController fresh(other.path());
    fresh.openDocuments().push_back(std::make_shared<Document>("a", true, reviews));
    // The controller is asked directly, because it is not the delegate of application and has not
    // been launched.
    EXPECT_EQ(fresh.applicationShouldTerminate(), Reply::now);
    EXPECT_TRUE(reviews.empty());
}

TEST_F(TerminationReviewTest, TheReviewDependsOnHowManyDocumentsAreEdited) {
    struct Case {
        const char* what;
        std::vector<bool> edited;
        int answer;
        Reply reply;
        std::vector<std::string> reviewed;
        std::size_t alertCount;
    };
    // With two edited documents only d0 is reviewed, as d1 waits for the outcome of the first.
    // Cancelling the alert reviews neither.
    const Case cases[] = {
        {"nothing edited", {false, false}, 0, Reply::now, {}, 0},
        {"one edited", {false, true}, 0, Reply::later, {"d1"}, 0},
        {"two edited, review", {true, true}, 0, Reply::later, {"d0"}, 1},
        {"two edited, cancel quit", {true, true}, 1, Reply::cancel, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fixture is shared by the rows, so what the previous one left in the lists is dropped
        // first.
        app.openDocuments().clear();
        reviews.clear();
        alerts.clear();
        answer = c.answer;
        for (std::size_t i = 0; i < c.edited.size(); ++i)
            add("d" + std::to_string(i), c.edited[i]);
        EXPECT_EQ(app.applicationShouldTerminate(), c.reply);
        EXPECT_EQ(reviews, c.reviewed);
        EXPECT_EQ(alerts.size(), c.alertCount);
    }
    // The lists are cleared at the start of a row, so the last row's alert is still there to read.
    EXPECT_EQ(alerts.back(),
              "You have 2 open documents with unsaved changes. / These documents must be closed "
              "before you can quit.");
    EXPECT_EQ(buttons, (std::vector<std::string>{"Review", "Cancel Quit"}));
}

TEST_F(TerminationReviewTest, EachReviewedDocumentLeadsToTheNextAndTheQuitIsThenRefused) {
    const auto first = add("first", true);
    // This pointer keeps the document alive after it leaves the open list, so it is passed over
    // for being closed and not for being destroyed.
    const auto closed = add("closed", true);
    const auto third = add("third", true);
    application.terminate();
    EXPECT_EQ(reviews, (std::vector<std::string>{"first"}));

    // A pending document closed meanwhile is passed over.
    app.openDocuments().erase(app.openDocuments().begin() + 1);
    app.documentReviewed(*first, true);
    EXPECT_EQ(reviews, (std::vector<std::string>{"first", "third"}));
    // With the last review done nothing is pending, yet the application keeps running.
    app.documentReviewed(*third, true);
    EXPECT_TRUE(app.pendingDocuments().empty());
    EXPECT_FALSE(application.isTerminated());
    EXPECT_EQ(exits, 0);

    // The next quit request is asked again.
    answer = 1;
    // first and third still count as edited, so the user is asked again, and answer 1 cancels.
    application.terminate();
    EXPECT_FALSE(application.isTerminated());
}

TEST_F(TerminationReviewTest, ADocumentThatIsNotOkayEndsTheReview) {
    const auto first = add("first", true);
    add("second", true);
    application.terminate();
    // A refused review drops the pending list, so the second document is not asked about.
    app.documentReviewed(*first, false);
    EXPECT_TRUE(app.pendingDocuments().empty());
    EXPECT_EQ(reviews, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(application.isTerminated());
}

TEST_F(TerminationReviewTest, AllowingTerminationFromAnotherThreadQuitsOnTheMainThread) {
    add("only", true);
    application.terminate();
    std::thread worker([] { LWAppController::allowTermination(); });
    worker.join();
    // The worker has finished by now, but the quit waits until the main thread's event loop runs.
    EXPECT_FALSE(application.isTerminated());
    ASSERT_TRUE(support::runLoopUntil([&] { return application.isTerminated(); }));
    EXPECT_EQ(exits, 1);
}
