/*
 * Exercises the window in which the server URL is edited, from the text rule up to the model.
 * Typing is judged at once and sets the message and the OK button; committing trims the text and
 * stores it in the controller with an undo step; OK passes it to the model, and cancel drops it.
 * The fixture creates a model and an open window for each test and, since a refresh can outlive
 * the window, tears both down in a fixed order.
 */
#include "shell/GlissaraURLWindowController.h"

#include "StandInApp.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Layouts.h"
#include "shell/AppController.h"
#include "shell/SharedStyles.h"
#include "support/EventLoop.h"
#include "support/FixtureServer.h"
#include "support/TemporaryFolder.h"
#include "sync/local/AppSupport.h"
#include "sync/master/DataModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class GlissaraURLWindowControllerTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        setUpAppearance();
        registerGlissaraURLWindowLayout();
    }
    void SetUp() override {
        // Answers each alert at once, so a failing refresh cannot leave a test waiting for a user.
        platform::Alert::setAutoResponder([](const platform::Alert&) { return 0; });
        // The support folder is set before the model exists, so the model starts out with the
        // temporary one.
        setAppSupportURL(folder.path());
        model = DataModel::create();
        controller = std::make_shared<GlissaraURLWindowController>();
        app.addWindowController(controller, std::nullopt, true);
        controller->showWindow();
    }
    void TearDown() override {
        for (const auto& open : std::vector(app.windowControllers()))
            open->close();
        support::drainMainThread();
        // As at quit: a refresh on its way ends and the model stops, and the test waits until no
        // completion holds the model any more, so that none of it runs after the test has ended.
        ASSERT_TRUE(support::runLoopUntil([&] { return model->refreshState().requestedFiles.empty(); }));
        support::drainMainThread();
        model->stop();
        // The weak pointer shows when the last completion lets go, since reset gives up the test's
        // reference only.
        const std::weak_ptr<DataModel> released = model;
        model.reset();
        ASSERT_TRUE(support::runLoopUntil([&] { return released.expired(); }));
        support::drainMainThread();
        // Cleared last, because alerts can still come up while the refresh winds down.
        platform::Alert::setAutoResponder(nullptr);
    }

    // Types the text into the field as a user does: every change is judged at once.
    void type(const std::string& text) {
        controller->urlField->setStringValue(text);
        controller->controlTextDidChange();
    }
    void commit(const std::string& text) {
        type(text);
        controller->editURLName(*controller->urlField);
    }
    // Compares pointers; the test's own reference keeps the controller's address valid after the
    // window has closed.
    bool isOpen() const {
        const auto& open = app.windowControllers();
        return std::find(open.begin(), open.end(), controller) != open.end();
    }
    std::string message() const { return controller->messageField->stringValue(); }

    support::TemporaryFolder folder;
    AppController app{folder.path(), standInServices()};
    std::shared_ptr<DataModel> model;
    std::shared_ptr<GlissaraURLWindowController> controller;
};

} // namespace

// An empty result means the URL is usable. Blanks and tabs at the ends are ignored, so a text of
// nothing else counts as blank rather than invalid. What remains needs http or https and a host,
// and may have neither query nor fragment; a port is fine.
TEST(GlissaraURLRule, ABlankOrUnusableURLIsRefusedWithItsReason) {
    struct Case {
        const char* url;
        const char* problem;
    };
    const Case cases[] = {
        {"", GlissaraURLWindowController::blankMessage},
        {" \t ", GlissaraURLWindowController::blankMessage},
        {"https://data.example/glissara", ""},
        {"  http://127.0.0.1:8765/glissara\t", ""},
        {"ftp://data.example/glissara", GlissaraURLWindowController::invalidMessage},
        {"https://data.example/glissara?x=1", GlissaraURLWindowController::invalidMessage},
        {"https://data.example/glissara#top", GlissaraURLWindowController::invalidMessage},
        {"http:///glissara", GlissaraURLWindowController::invalidMessage},
        {"glissara", GlissaraURLWindowController::invalidMessage},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlissaraURLWindowController::problemWith(c.url), c.problem) << c.url;
}

TEST_F(GlissaraURLWindowControllerTest, OpensOnTheModelsURLWithNoMessageAndOKEnabled) {
    EXPECT_EQ(controller->urlField->stringValue(), DataModel::defaultServerURL);
    EXPECT_EQ(message(), "");
    EXPECT_TRUE(controller->enterButton->isEnabled());
}

TEST_F(GlissaraURLWindowControllerTest, EditsAreJudgedAsTheyAreTyped) {
    type("");
    EXPECT_EQ(message(), "URL may not be blank");
    EXPECT_FALSE(controller->enterButton->isEnabled());
    // A lone letter is not blank any more but still no URL, so the message changes and OK stays
    // disabled.
    type("h");
    EXPECT_EQ(message(), GlissaraURLWindowController::invalidMessage);
    EXPECT_FALSE(controller->enterButton->isEnabled());
    type("https://other.example/glissara");
    EXPECT_EQ(message(), "");
    EXPECT_TRUE(controller->enterButton->isEnabled());
}

TEST_F(GlissaraURLWindowControllerTest, CommitsAreTrimmedAndUndoneAndRedone) {
    commit("  https://one.example/glissara\t");
    EXPECT_EQ(controller->serverURL(), "https://one.example/glissara");
    EXPECT_EQ(controller->undoManager().undoActionName(), "Change URL");
    commit("https://two.example/glissara");

    // The same URL with blanks around it registers nothing and shows the trimmed text.
    commit(" https://two.example/glissara ");
    EXPECT_EQ(controller->urlField->stringValue(), "https://two.example/glissara");

    controller->undoManager().undo();
    EXPECT_EQ(controller->serverURL(), "https://one.example/glissara");
    EXPECT_EQ(controller->urlField->stringValue(), "https://one.example/glissara");
    controller->undoManager().undo();
    EXPECT_EQ(controller->serverURL(), DataModel::defaultServerURL);
    EXPECT_FALSE(controller->undoManager().canUndo());
    controller->undoManager().redo();
    EXPECT_EQ(controller->serverURL(), "https://one.example/glissara");
}

TEST_F(GlissaraURLWindowControllerTest, TheDefaultButtonWithTheDefaultCommittedRegistersNothing) {
    // The default is already committed, so there is no change to undo.
    controller->setDefault();
    EXPECT_FALSE(controller->undoManager().canUndo());
    commit("https://one.example/glissara");
    controller->setDefault();
    EXPECT_EQ(controller->serverURL(), DataModel::defaultServerURL);
    EXPECT_TRUE(controller->undoManager().canUndo());
}

TEST_F(GlissaraURLWindowControllerTest, CancelLeavesTheModelsURL) {
    commit("https://one.example/glissara");
    commit("https://two.example/glissara");
    controller->cancel();
    // Both commits lived in the controller alone, so cancel has nothing to take back in the model.
    EXPECT_EQ(model->glissaraServerURL(), DataModel::defaultServerURL);
    EXPECT_FALSE(isOpen());
}

TEST_F(GlissaraURLWindowControllerTest, OKHandsTheURLToTheModelWhoseNextRefreshGoesToTheNewServer) {
    // The refresh fails (nothing is served); its alert is answered by the fixture.
    support::FixtureServer server;
    commit(server.url("/glissara"));
    controller->okay();
    EXPECT_EQ(model->glissaraServerURL(), server.url("/glissara"));
    EXPECT_FALSE(isOpen());
    // The refresh goes on after okay has returned, so the run loop is turned until the new server
    // has been asked for its root file.
    EXPECT_TRUE(support::runLoopUntil([&] { return server.count("/glissara/root.b1") >= 1; }));
}
