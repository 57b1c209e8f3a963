/*
 * Runs the data model's master refresh against a local test server and checks what it fetches,
 * stores and announces, and when the next one is due. The usual path is a launch that fills the
 * cache, scripted answers for root.b1 and the files it announces, a refresh started by timer or by
 * call, and a wait for its end. Held answers fix the order of events where something has to happen
 * in the middle of a refresh. The clock stands still, so due times can be compared exactly.
 */
#include "DataModelFixture.h"

#include "support/ClosedPort.h"
#include "support/NotificationRecorder.h"
#include "sync/local/LocalFiles.h"
#include "sync/notifications/NotificationNames.h"

using namespace fixture;

namespace {

// Has to stay above kAppVersion: the tests use it for an available update and, as the minimum, for
// a required one.
const PackedVersion newer = packVersion(5, 1, 0, 0);

} // namespace

// The shared fixture quits a model that is still there in TearDown. A second server made inside a
// test is destroyed before that, so such a test has to quit the model itself.
class MasterRefreshTest : public DataModelTest {
protected:
    // A launch whose master files are cached already, so that only the refresh talks to the server.
    void launchCached() {
        // With an empty cache the launch requests defs.b1 and rinks.b1 on its own. Settling
        // finishes those and the clear forgets them, so requestedPaths starts with the refresh.
        launch();
        settle();
        server->clear();
    }
    // The dates of the cached master files, as root.b1 announces them.
    std::vector<std::pair<std::string, TimeInterval>> cachedDates() const {
        // A stored master file has the date inside it as its modification date, so the published
        // dates are the cached ones too. Announcing them leads to no further fetch.
        return {{"defs.b1", publishedDate("defs.b1")}, {"rinks.b1", publishedDate("rinks.b1")}};
    }
    void scriptRoot(PackedVersion current, PackedVersion minimum,
                    const std::string& url = "https://glissara.example/get") {
        script("/glissara/root.b1", answer(200, rootFile(current, minimum, cachedDates(), url)));
    }
};

TEST_F(MasterRefreshTest, TheVersionCheckShowsItsAlertsAndOpensOnlyAWebPage) {
    // The answer is the index of the button pressed: 0 visits the page, 1 asks for a reminder. A
    // reminder of 0 means that none is set.
    struct Case {
        const char* name;
        PackedVersion current, minimum;
        bool updateCheck;
        std::string updateURL;
        int answer;
        std::vector<std::string> alertMessages;
        std::vector<std::string> opened;
        DayCode reminder;
    };
    const DayCode today = currentDayCode();
    // Today is 6 March. An optional update is due again on 10 March whichever button is pressed, a
    // required one on 7 March. The file address is not opened although the visit button is
    // pressed, but its reminder is still set.
    const Case cases[] = {
        {"equal, update check",
         kAppVersion,
         0,
         true,
         "https://glissara.example/get",
         0,
         {"Glissara\n\nUp to Date"},
         {},
         0},
        {"newer, visit",
         newer,
         0,
         false,
         "https://glissara.example/get",
         0,
         {"Glissara\n\nA new version is available"},
         {"https://glissara.example/get"},
         addDays(today, 4)},
        {"newer, remind later",
         newer,
         0,
         false,
         "https://glissara.example/get",
         1,
         {"Glissara\n\nA new version is available"},
         {},
         addDays(today, 4)},
        {"newer, update page that is no web page",
         newer,
         0,
         false,
         "file:///etc/passwd",
         0,
         {"Glissara\n\nA new version is available"},
         {},
         addDays(today, 4)},
        {"required",
         newer,
         newer,
         false,
         "http://glissara.example/get",
         0,
         {"Glissara\n\nA new version is available"},
         {"http://glissara.example/get"},
         nextDay(today)},
    };
    for (const auto& c : cases) {
        launchCached();
        alerts.alerts.clear();
        opener.opened.clear();
        alerts.answer = c.answer;
        scriptRoot(c.current, c.minimum, c.updateURL);
        if (c.updateCheck)
            model->checkForAppUpdate();
        else
            model->refreshNow();
        awaitRefreshEnd();
        std::vector<std::string> messages;
        for (const auto& alert : alerts.alerts)
            messages.push_back(alert.message);
        EXPECT_EQ(messages, c.alertMessages) << c.name;
        EXPECT_EQ(opener.opened, c.opened) << c.name;
        EXPECT_EQ(model->updateReminderDueDate(), c.reminder) << c.name;
        EXPECT_EQ(model->applicationUpdateRequired(), c.minimum > kAppVersion) << c.name;
        EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"root.b1"})) << c.name;
        // The returned state is not passed to the next launch, so the reminder day of this case
        // cannot affect the next one.
        quit();
    }
}

TEST_F(MasterRefreshTest,
       AnAutomaticRefreshBeforeTheReminderDayShowsNothingAndARequiredUpdateRefreshesAtLaunch) {
    launchCached();
    scriptRoot(newer, newer);
    // The fixture's alerts answer 1 by default, the reminder button here. That sets the reminder
    // to 7 March, so the second refresh, still on 6 March, stays silent.
    fireMasterRefresh();
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].buttons,
              (std::vector<std::string>{"Visit App Website", "Remind Me Tomorrow"}));
    EXPECT_NE(alerts.alerts[0].informativeText.find("You must update to the new version."),
              std::string::npos);
    model->refreshTimer()->fire();
    awaitRefreshEnd();
    EXPECT_EQ(alerts.alerts.size(), 1u);

    // The next launch refreshes 2 seconds after the state is restored, clean as the last refresh was.
    launch(quit());
    // The requirement is part of the saved state. Without it, a refresh that ended well would put
    // the next one 172800 seconds, two days, after itself.
    EXPECT_TRUE(model->applicationUpdateRequired());
    EXPECT_EQ(model->refreshTimer()->fireDate(), publicationTime + 2.0);
}

TEST_F(MasterRefreshTest, AManualRefreshAlertsOnItsFirstFailureOnly) {
    script("/glissara/defs.b1", answer(500, "broken"));
    script("/glissara/rinks.b1", answer(500, "broken"));
    script("/glissara/root.b1", answer(200, rootFile(kAppVersion, 0, {})));
    // Both launch-time failures fall into the manual refresh, and root.b1 comes last.
    for (const char* path : {"/glissara/defs.b1", "/glissara/rinks.b1", "/glissara/root.b1"})
        hold(path);
    // The holds have to be set before this, since the launch sends its two requests at once.
    launch();
    model->refreshNow();
    EXPECT_EQ(model->secondsToNextRefresh(), -1);
    server->release("/glissara/defs.b1");
    server->release("/glissara/rinks.b1");
    // When root.b1 alone is outstanding, both failures have been handled, so its success is sure
    // to come after them.
    ASSERT_TRUE(support::runLoopUntil([&] {
        return model->refreshState().requestedFiles == std::vector<std::string>{serverURL() + "/root.b1"};
    }));
    server->release("/glissara/root.b1");
    awaitRefreshEnd();
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].message, "Refresh Failed");
    const std::string url = serverURL() + "/defs.b1";
    const std::string other = serverURL() + "/rinks.b1";
    const std::string& text = alerts.alerts[0].informativeText;
    // Either failed file may be handled first, and the alert names that one. The other failure
    // adds no second alert.
    EXPECT_TRUE(text == "500\n" + url + "\n500 - internal server error" ||
                text == "500\n" + other + "\n500 - internal server error")
        << text;
    EXPECT_EQ(model->errorCode(), ErrorCode::serverError);
    const RefreshState state = model->refreshState();
    // The later success of root.b1 does not wipe out the error, and the next try comes 14400
    // seconds, four hours, after it.
    EXPECT_EQ(model->refreshTimer()->fireDate(), *state.errorTimeStamp + 14400);
    EXPECT_GT(model->secondsToNextRefresh(), 0);
}

TEST_F(MasterRefreshTest, AnUnreachableServerIsAConnectionErrorRetriedAfterTenMinutes) {
    launchCached();
    const support::ClosedPort closed;
    const std::string unreachable = "http://127.0.0.1:" + std::to_string(closed.port()) + "/glissara";
    // A different address starts a refresh by itself, and the failure of that refresh is alerted
    // too.
    ASSERT_TRUE(model->setServerURL(unreachable));
    awaitRefreshEnd();
    EXPECT_EQ(model->errorCode(), ErrorCode::connectionError);
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_TRUE(alerts.alerts[0].informativeText.starts_with("Unable to contact server\n" + unreachable +
                                                             "/root.b1\n"))
        << alerts.alerts[0].informativeText;
    // A server that cannot be reached is tried again after 600 seconds, while an error answer from
    // a server that responds means a wait of 14400.
    EXPECT_EQ(model->refreshTimer()->fireDate(), *model->refreshState().errorTimeStamp + 600);
    EXPECT_NE(model->errorLog().find("Unable to contact server"), std::string::npos);
}

TEST_F(MasterRefreshTest, ServerURLsOtherThanHttpAreRefusedAndTheSameURLChangesNothing) {
    launchCached();
    // Refused are other schemes, an empty text, a text without a scheme, and http or https
    // addresses with a query or fragment. A bare question mark counts as a query even though
    // nothing follows it.
    for (const char* url :
         {"ftp://127.0.0.1/glissara", "file:///tmp/glissara", "javascript:alert(1)", "", "glissara",
          "http://127.0.0.1/glissara?x=1", "https://127.0.0.1/glissara#top", "http://127.0.0.1/?"})
        EXPECT_FALSE(model->setServerURL(url)) << url;
    EXPECT_EQ(model->glissaraServerURL(), serverURL());
    EXPECT_TRUE(model->setServerURL(serverURL()));
    // A refresh handed to the main thread would start here, so the checks below do not pass merely
    // because it has not run yet.
    support::drainMainThread();
    EXPECT_FALSE(model->refreshInProgress());
    EXPECT_TRUE(requestedPaths().empty());
}

TEST_F(MasterRefreshTest, ANewServerURLDuringARefreshGetsARefreshOfItsOwnWhenThatOneEnds) {
    launchCached();
    support::FixtureServer mirror;
    mirror.setFolder(served.path());
    script("/glissara/root.b1", answer(200, rootFile(kAppVersion, 0, cachedDates())));
    hold("/glissara/root.b1");
    model->performRefresh();
    ASSERT_TRUE(model->setServerURL(mirror.url("/glissara")));
    // The new address is reported at once, although the running refresh still belongs to the old
    // one.
    EXPECT_EQ(model->glissaraServerURL(), mirror.url("/glissara"));
    server->release("/glissara/root.b1");
    awaitRefreshEnd();
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"root.b1"}));
    // The next refresh is due at once (the shortest interval), not two days later.
    EXPECT_EQ(model->refreshTimer()->fireDate(), publicationTime + 2.0);
    fireMasterRefresh();
    EXPECT_EQ(mirror.count("/glissara/root.b1"), 1);
    EXPECT_EQ(model->refreshTimer()->fireDate(), publicationTime + 172800);
    // The model's connections close before the mirror stops.
    quit();
}

TEST_F(MasterRefreshTest, ARefreshKeepsTheServerItStartedWithWhenTheURLChanges) {
    launchCached();
    support::FixtureServer mirror;
    mirror.setFolder(served.path());
    // The announced date of defs.b1 differs from the cached one, so the refresh fetches it after root.b1.
    script("/glissara/root.b1", answer(200, rootFile(kAppVersion, 0,
                                                     {{"defs.b1", publishedDate("defs.b1") + 10},
                                                      {"rinks.b1", publishedDate("rinks.b1")}})));
    hold("/glissara/root.b1");
    model->performRefresh();
    ASSERT_TRUE(model->setServerURL(mirror.url("/glissara")));
    server->release("/glissara/root.b1");
    awaitRefreshEnd();
    // The address changed before defs.b1 was requested, so the later request of a refresh also
    // goes to the server it began with. Otherwise a date announced by one server would be compared
    // with a file of another.
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"root.b1", "defs.b1"}));
    EXPECT_EQ(mirror.count("/glissara/defs.b1"), 0);
    // The new server gets a refresh of its own.
    fireMasterRefresh();
    EXPECT_EQ(mirror.count("/glissara/root.b1"), 1);
    quit();
}

TEST_F(MasterRefreshTest, AfterTheQuitNoAnswerIsHandledNoFileSavedAndNoRefreshArmed) {
    launchCached();
    const fs::path defs = appSupport.path() / "defs.b1";
    const auto cachedDate = fileModificationDate(defs);
    script("/glissara/root.b1", answer(200, rootFile(kAppVersion, 0,
                                                     {{"defs.b1", publishedDate("defs.b1") + 10},
                                                      {"rinks.b1", publishedDate("rinks.b1")}})));
    // A well-formed defs.b1 carrying the announced date: date, count, then four colour parts and a
    // name per kind. The count has to match the number of kinds. If the answer were handled, the
    // cached file would take this date, so the unchanged date below shows that it was not.
    DataEncoder newer;
    newer.putDouble(publishedDate("defs.b1") + 10);
    newer.putInt(19);
    for (const SessionKind kind : allSessionKinds()) {
        const platform::Rgba color = sessionKindColor(kind);
        for (const double component : {color.red, color.green, color.blue, color.alpha})
            newer.putDouble(component);
        newer.putString(sessionKindName(kind));
    }
    const Data newerBytes = newer.data();
    script("/glissara/defs.b1", answer(200, std::string(newerBytes.begin(), newerBytes.end())));
    hold("/glissara/defs.b1");
    model->performRefresh();
    ASSERT_TRUE(support::runLoopUntil([&] { return server->count("/glissara/defs.b1") == 1; }));
    Value::Dictionary state;
    // Saving the state is what ends the model's work. The fixture's quit would also release the
    // model, and nothing could be checked on it afterwards.
    model->saveState(state);
    server->release("/glissara/defs.b1");
    // awaitRefreshEnd would wait in vain here, because it needs an armed timer.
    settle();
    EXPECT_EQ(fileModificationDate(defs), cachedDate);
    EXPECT_FALSE(model->refreshTimer());
    EXPECT_FALSE(model->refreshState().refreshInProgress);
    model->performRefresh();
    model->setRefreshTimer();
    support::drainMainThread();
    EXPECT_FALSE(model->refreshTimer());
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"root.b1", "defs.b1"}));
}

TEST_F(MasterRefreshTest, MasterFilesAreFetchedOnlyWhenTheirCachedDateIsNotTheAnnouncedOne) {
    launchCached();
    support::NotificationRecorder recorder({NotificationName::scheduleNamesChanged,
                                            NotificationName::scheduleColorsChanged,
                                            NotificationName::rinkListChanged});
    const TimeInterval defsDate = publishedDate("defs.b1");
    // A defs.b1 with the same names and one other colour, whose inner date is not the announced one.
    DataEncoder defs;
    // Three dates are in play: D in the cache, D + 10 announced and D + 5 inside the file. The
    // first two differ, so the file is fetched; the last two differ, so a mismatch is logged.
    defs.putDouble(defsDate + 5);
    defs.putInt(19);
    for (const SessionKind kind : allSessionKinds()) {
        platform::Rgba color = sessionKindColor(kind);
        // The value 0.5 is exact in binary, so the equality check below is reliable.
        if (kind == SessionKind::party) color.alpha = 0.5;
        for (const double component : {color.red, color.green, color.blue, color.alpha})
            defs.putDouble(component);
        defs.putString(sessionKindName(kind));
    }
    const Data defsBytes = defs.data();
    script("/glissara/defs.b1", answer(200, std::string(defsBytes.begin(), defsBytes.end())));
    script("/glissara/root.b1",
           answer(200, rootFile(kAppVersion, 0,
                                {{"defs.b1", defsDate + 10}, {"rinks.b1", publishedDate("rinks.b1")}})));
    fireMasterRefresh();
    EXPECT_EQ(requestedPaths(), (std::vector<std::string>{"root.b1", "defs.b1"}));
    EXPECT_EQ(recorder.names(), (std::vector<std::string>{NotificationName::scheduleColorsChanged}));
    EXPECT_EQ(model->sessionColor(SessionKind::party).alpha, 0.5);
    // The file keeps its own date and not the announced one, so it still differs from root.b1 and
    // a later refresh would ask for it again.
    EXPECT_EQ(fileModificationDate(appSupport.path() / "defs.b1"), defsDate + 5);
    // The mismatch goes to the application's error log and brings the next refresh to 30 minutes.
    const auto texts = errorLogTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].starts_with("date mismatch for defs.b1    modified  ")) << texts[0];
    EXPECT_NE(texts[0].find("    expected  "), std::string::npos);
    EXPECT_EQ(model->refreshTimer()->fireDate(), publicationTime + 1800);
}

TEST_F(MasterRefreshTest, ABrokenRootFileIsInvalidDataAndChangesNothing) {
    launchCached();
    // The hex escape ends at the n; a text going on with a digit or a letter from a to f would be
    // drawn into it. The status is 200, so the failure comes from decoding and not from the
    // transfer.
    script("/glissara/root.b1", answer(200, "\x05not a root file"));
    fireMasterRefresh();
    EXPECT_EQ(model->errorCode(), ErrorCode::invalidData);
    EXPECT_NE(model->errorLog().find("Invalid data for root.b1"), std::string::npos);
    EXPECT_EQ(model->currentVersion(), 0);
    EXPECT_EQ(model->refreshTimer()->fireDate(), *model->refreshState().errorTimeStamp + 14400);
}

TEST_F(MasterRefreshTest, TheRinkListMergeDropsTheStoresAndFoldersOfRinksThatLeftIt) {
    launchCached();
    const auto kept = model->rinkInfo(101);
    const auto store101 = model->rinkData(101);
    // Rink 150 is not in the published list, yet asking for it makes a store. These shared
    // pointers keep dropped stores alive, so they can still be examined and their addresses
    // compared.
    const auto store150 = model->rinkData(150);
    const auto store205 = model->rinkData(205);
    for (const char* folder : {"rink-101", "rink-205", "rink-310"})
        std::filesystem::create_directories(appSupport.path() / folder);
    store205->setRefreshTimer();

    support::NotificationRecorder recorder(
        {NotificationName::rinkListChanged, NotificationName::rinkDataRemoved});
    const TimeInterval newDate = publishedDate("rinks.b1") + 60;
    // Out of order and with a repeated ID, as a careless server might send it.
    script("/glissara/rinks.b1", answer(200, rinksFile(newDate, {310, 101, 400, 101})));
    script("/glissara/root.b1",
           answer(200,
                  rootFile(kAppVersion, 0, {{"defs.b1", publishedDate("defs.b1")}, {"rinks.b1", newDate}})));
    fireMasterRefresh();

    EXPECT_EQ(idsOf(model->rinkList()), (std::vector<std::int64_t>{101, 310, 400}));
    // The record of a rink that stays is updated in place: the same object has the new name, so
    // its holders need not look it up again.
    EXPECT_EQ(model->rinkInfo(101), kept);
    EXPECT_EQ(kept->name, "Rink 101");
    EXPECT_EQ(model->recentRinks(), (std::vector<std::shared_ptr<RinkData>>{store101}));
    EXPECT_EQ(store101->rinkInfo(), kept);
    EXPECT_FALSE(store205->refreshTimer());
    EXPECT_TRUE(std::filesystem::exists(appSupport.path() / "rink-101"));
    EXPECT_FALSE(std::filesystem::exists(appSupport.path() / "rink-205"));
    // Being on the list does not save a folder: rink 310 is listed but has no store, and its
    // folder goes.
    EXPECT_FALSE(std::filesystem::exists(appSupport.path() / "rink-310"));
    // The stores are dropped from the last to the first.
    ASSERT_EQ(recorder.received().size(), 3u);
    // The stores were made in the order 101, 150, 205, so 205 goes before 150. The changed list is
    // announced after both removals.
    EXPECT_EQ(recorder.received()[0].name, NotificationName::rinkDataRemoved);
    EXPECT_EQ(recorder.received()[0].object, store205.get());
    EXPECT_EQ(recorder.received()[1].name, NotificationName::rinkDataRemoved);
    EXPECT_EQ(recorder.received()[1].object, store150.get());
    EXPECT_EQ(recorder.received()[2].name, NotificationName::rinkListChanged);
    EXPECT_EQ(recorder.received()[2].object, model.get());

    // The same list again changes nothing and tidies nothing.
    recorder.clear();
    std::filesystem::create_directories(appSupport.path() / "rink-999");
    // The later date gets the file fetched, but its rinks equal those in memory. The folder
    // rink-999 stays although it has no store, so tidying depends on a changed list.
    script("/glissara/rinks.b1", answer(200, rinksFile(newDate + 60, {101, 310, 400})));
    script("/glissara/root.b1",
           answer(200, rootFile(kAppVersion, 0,
                                {{"defs.b1", publishedDate("defs.b1")}, {"rinks.b1", newDate + 60}})));
    fireMasterRefresh();
    EXPECT_TRUE(recorder.received().empty());
    EXPECT_TRUE(std::filesystem::exists(appSupport.path() / "rink-999"));
}

TEST_F(MasterRefreshTest, ARefreshEndsOnlyWhenTheLogoItsViewsAskedForHasArrived) {
    launchCached();
    script("/glissara/root.b1", answer(200, rootFile(kAppVersion, 0, cachedDates())));
    // The root file waits, so that the logo is asked for while the refresh runs; the logo waits
    // until the root file has been handled.
    hold("/glissara/root.b1");
    hold("/glissara/logos/205.png");
    model->performRefresh();
    // Asking for an image that is not loaded yet gives nothing and requests its file, which then
    // counts towards the running refresh.
    EXPECT_FALSE(model->rinkInfo(205)->logoImage());
    server->release("/glissara/root.b1");
    // At this point root.b1 has been handled and the logo is the last open request, so it alone
    // keeps the refresh going.
    ASSERT_TRUE(support::runLoopUntil([&] {
        return model->refreshState().requestedFiles ==
               std::vector<std::string>{serverURL() + "/logos/205.png"};
    }));
    EXPECT_TRUE(model->refreshInProgress());
    server->release("/glissara/logos/205.png");
    ASSERT_TRUE(support::runLoopUntil([&] { return !model->refreshInProgress(); }));
    EXPECT_TRUE(model->rinkInfo(205)->logoImage());
    EXPECT_EQ(server->count("/glissara/logos/205.png"), 1);
    settle();
    EXPECT_EQ(model->refreshTimer()->fireDate(), publicationTime + 172800);
}
