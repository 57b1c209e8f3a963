/*
 * Puts a rink store through failing refreshes and downloads on the fixture's local server and
 * checks what stays behind: error code, log text, cache and the time of the next try. A test
 * scripts answers or points the rink's record at a closed port, starts a refresh or asks for a
 * week, and waits until the requests have ended. The clock is fixed, so timestamps and timer dates
 * are compared exactly. Failed answers go to the store's own log, date mismatches to the
 * application's log.
 */
#include "RinkDataFixture.h"

#include "platform/core/HttpStatusText.h"
#include "platform/core/UrlError.h"
#include "support/ClosedPort.h"
#include "support/NotificationRecorder.h"
#include "sync/dates/DateText.h"
#include "sync/notifications/NotificationNames.h"

using namespace fixture;

namespace {

// The URL comes first, then on its own line the status and its text, so a 404 reads "404 - " and
// the localized string. Whole logs are compared, so this has to match the store's wording to the
// character.
std::string httpError(const std::string& url, int status) {
    return url + "\n" + std::to_string(status) + " - " + platform::localizedStringForStatusCode(status);
}

} // namespace

TEST_F(RinkDataTest, EachErrorClassIsLoggedAndSetsItsRetryInterval) {
    struct Case {
        const char* what;
        std::function<void(RinkDataTest&)> arrange;
        ErrorCode code;
        TimeInterval retry;
        std::function<std::string(RinkDataTest&)> message;
    };
    support::ClosedPort closed;
    const std::string refusedBase = "http://127.0.0.1:" + std::to_string(closed.port()) + "/glissara";
    const Case cases[] = {
        {"404 for the master file",
         [](RinkDataTest& t) { t.server.script(t.serverPath("master.b1"), answer(404, "gone")); },
         ErrorCode::serverError, 14400,
         [](RinkDataTest& t) { return httpError(t.fileURL("master.b1"), 404); }},
        {"500 for the main file",
         [](RinkDataTest& t) { t.server.script(t.serverPath("main.b1"), answer(500, "broken")); },
         ErrorCode::serverError, 14400, [](RinkDataTest& t) { return httpError(t.fileURL("main.b1"), 500); }},
        {"refused connection", [&](RinkDataTest& t) { t.info->serverUrl = refusedBase; },
         ErrorCode::connectionError, 600,
         [&](RinkDataTest&) {
             return refusedBase + "/rinks/101/master.b1\n" +
                    platform::UrlError::withCode(platform::UrlError::cannotConnectToHost)
                        .localizedDescription;
         }},
        {"an empty answer",
         [](RinkDataTest& t) { t.server.script(t.serverPath("master.b1"), answer(200, "")); },
         ErrorCode::serverError, 14400, [](RinkDataTest& t) { return t.fileURL("master.b1"); }},
        {"a main file that does not decode",
         [](RinkDataTest& t) {
             // The first 40 bytes still hold the leading date but the content breaks off, so this
             // is a good 200 answer that fails only in decoding.
             const Data main = bytesOf(t.servedFile("main.b1"));
             t.server.script(t.serverPath("main.b1"),
                             answer(200, textOf(Data(main.begin(), main.begin() + 40))));
         },
         ErrorCode::invalidData, 14400,
         [](RinkDataTest&) { return std::string("Invalid data for main.b1"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Server and record are shared by the cases, so what the previous one scripted or
        // redirected is taken back first. Otherwise the refused address would also meet the cases
        // after it.
        server.unscript(serverPath("master.b1"));
        server.unscript(serverPath("main.b1"));
        info->serverUrl = server.url("/glissara");
        c.arrange(*this);
        // A new store per case starts with an empty log, which lets the whole log be compared with
        // a single entry.
        const auto rink = RinkData::create(rinkID);
        support::NotificationRecorder recorder({NotificationName::refreshStatusChanged});
        refresh(*rink);
        EXPECT_EQ(rink->errorCode(), c.code);
        EXPECT_EQ(rink->errorTimeStamp(), publicationTime);
        EXPECT_FALSE(rink->lastRefreshTimeStamp());
        EXPECT_EQ(rink->errorLog(), errorLogEntry(publicationTime, c.code, c.message(*this)));
        // Server errors and undecodable data wait 14400 seconds, four hours. A refused connection
        // is tried again after 600, ten minutes.
        EXPECT_EQ(rink->secondsToNextRefresh(), c.retry);
        EXPECT_FALSE(rink->refreshInProgress());
        EXPECT_FALSE(recorder.received().empty());
        // The cache is untouched by a failed answer.
        EXPECT_FALSE(fileModificationDate(cachedFile("main.b1")));
    }
}

// Two failed refreshes ten seconds apart leave two entries in time order with a blank line between
// them. The next refresh that succeeds empties the log, including the entries added by hand.
TEST_F(RinkDataTest, ConnectionErrorOutlivesLaterErrorsAndTheLogKeepsFailedRefreshesUntilOneSucceeds) {
    const auto rink = RinkData::create(rinkID);
    server.script(serverPath("master.b1"), answer(404, "gone"));
    refresh(*rink);
    platform::Clock::setNow(publicationTime + 10);
    server.script(serverPath("master.b1"), answer(503, "busy"));
    refresh(*rink);
    EXPECT_EQ(rink->errorLog(),
              errorLogEntry(publicationTime, ErrorCode::serverError, httpError(fileURL("master.b1"), 404)) +
                  "\n\n" +
                  errorLogEntry(publicationTime + 10, ErrorCode::serverError,
                                httpError(fileURL("master.b1"), 503)));
    EXPECT_EQ(rink->refreshTimer()->fireDate(), publicationTime + 10 + 14400);

    // Within one refresh a connection error stays the refresh's error class.
    rink->logError(ErrorCode::connectionError, "first");
    // The code was serverError from the refresh before these two calls, so connectionError
    // replaces a server error but is not replaced by one.
    rink->logError(ErrorCode::serverError, "second");
    EXPECT_EQ(rink->errorCode(), ErrorCode::connectionError);

    server.unscript(serverPath("master.b1"));
    platform::Clock::setNow(publicationTime + 20);
    refresh(*rink);
    EXPECT_EQ(rink->errorCode(), ErrorCode::noError);
    EXPECT_EQ(rink->errorLog(), "");
    EXPECT_EQ(rink->lastRefreshTimeStamp(), publicationTime + 20);
}

TEST_F(RinkDataTest, ADateMismatchRetriesAfterHalfAnHourFromTheEndOfItsRefreshAndTwiceInARowAfterFourHours) {
    const TimeInterval mainDate = *published(rinkPath + "main.b1").date;
    // The master file now announces main.b1 five seconds later than the date main.b1 itself
    // carries. Both files decode, and only the comparison of the dates fails.
    redate(servedFile("master.b1"), mainDate, mainDate + 5);
    const auto rink = RinkData::create(rinkID);
    refresh(*rink);
    // A mismatch is kept apart from errors: the flag is set and the application's log gets the
    // text, while the error code and the store's own log stay empty.
    EXPECT_TRUE(rink->mismatchError());
    EXPECT_EQ(rink->errorCode(), ErrorCode::noError);
    EXPECT_EQ(rink->errorLog(), "");
    EXPECT_EQ(rink->refreshTimer()->fireDate(), publicationTime + 1800);
    ASSERT_EQ(errorLogTexts().size(), 1u);
    EXPECT_EQ(errorLogTexts()[0], "date mismatch for main.b1 - Harborview Ice Arena\n    modified  " +
                                      dateTimeString(mainDate) + "\n    expected  " +
                                      dateTimeString(mainDate + 5));
    // The file is kept with its own date, so the next refresh asks for it again.
    EXPECT_EQ(fileModificationDate(cachedFile("main.b1")), mainDate);

    // Files that complete later, outside the refresh, do not push the retry back.
    platform::Clock::setNow(publicationTime + 600);
    // This download ends at 600 seconds. Were the retry counted from here, it would come at 2400
    // instead of 1800.
    rink->readNoticesFile();
    settle(*rink);
    EXPECT_EQ(requests("notices.b1"), 1);
    EXPECT_EQ(rink->refreshTimer()->fireDate(), publicationTime + 1800);

    platform::Clock::setNow(publicationTime + 1800);
    // main.b1 is asked for again because its cached date still differs from the announced one. The
    // second mismatch in a row raises the wait from 1800 to 14400 seconds, so the timer stands
    // 16200 seconds after the publication.
    refresh(*rink);
    EXPECT_EQ(requests("main.b1"), 2);
    EXPECT_TRUE(rink->mismatchError());
    EXPECT_TRUE(rink->prevMismatchError());
    EXPECT_EQ(rink->refreshTimer()->fireDate(), publicationTime + 1800 + 14400);
    EXPECT_EQ(errorLogTexts().size(), 2u);
}

TEST_F(RinkDataTest, AFailedWeeklyDownloadOutsideARefreshIsLoggedMarksTheWeekAndRearmsTheTimer) {
    support::ClosedPort closed;
    const auto rink = RinkData::create(rinkID);
    refresh(*rink);
    readEverything(*rink);
    const auto venue = rink->venues()[0];
    struct Case {
        const char* what;
        std::function<void(RinkDataTest&, const std::string& weekly)> arrange;
        DownloadStatus status;
        ErrorCode code;
        TimeInterval retry;
    };
    // The order matters: the cases share one store with no refresh between them, and a connection
    // error would not give way to a later server error. The refused address also stays in the
    // record, so that case comes last.
    const Case cases[] = {
        {"404",
         [](RinkDataTest& t, const std::string& weekly) {
             t.server.script(t.serverPath(weekly), answer(404, ""));
         },
         DownloadStatus::invalidResponse(404), ErrorCode::serverError, 14400},
        {"refused",
         [&](RinkDataTest& t, const std::string&) {
             t.info->serverUrl = "http://127.0.0.1:" + std::to_string(closed.port()) + "/glissara";
         },
         DownloadStatus::noResponse(
             platform::UrlError::withCode(platform::UrlError::cannotConnectToHost).localizedDescription),
         ErrorCode::connectionError, 600},
    };
    // Each case takes the next week, because the one before is left marked as failed and would not
    // be asked for again.
    DayCode week = rink->firstWeek();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto schedule = venue->weeklySchedule(week);
        const std::string weekly = WeeklySchedule::fileName(1, week);
        // With the file gone and the items in memory dropped below, items() has to turn to the
        // server.
        std::filesystem::remove(cachedFile(weekly));
        c.arrange(*this, weekly);
        support::NotificationRecorder recorder({NotificationName::weeklyScheduleChanged});
        // A week whose sessions were read stays shown; one that was not is fetched.
        schedule->cachedItems.reset();
        EXPECT_FALSE(schedule->items());
        settle(*rink);
        EXPECT_EQ(schedule->downloadStatus, c.status);
        // One for the request, one for its failure.
        EXPECT_EQ(recorder.received().size(), 2u);
        EXPECT_EQ(rink->errorCode(), c.code);
        EXPECT_EQ(rink->secondsToNextRefresh(), c.retry);
        // A failed week is not asked for again until the next refresh.
        EXPECT_FALSE(schedule->items());
        settle(*rink);
        week = addDays(week, 7);
    }
}

TEST_F(RinkDataTest, AWeekWhoseFileDidNotDecodeIsFetchedAgainByTheNextRefreshOnly) {
    const auto rink = RinkData::create(rinkID);
    refresh(*rink);
    readEverything(*rink);
    const auto venue = rink->venues()[0];
    const DayCode week = rink->firstWeek();
    const auto schedule = venue->weeklySchedule(week);
    ASSERT_TRUE(schedule);
    const std::string weekly = WeeklySchedule::fileName(1, week);
    const Data good = bytesOf(servedFile(weekly));
    // The server sends the file cut short once.
    server.script(serverPath(weekly), answer(200, textOf(Data(good.begin(), good.begin() + 12))));
    std::filesystem::remove(cachedFile(weekly));
    schedule->cachedItems.reset();
    EXPECT_FALSE(schedule->items());
    settle(*rink);
    ASSERT_EQ(schedule->downloadStatus, DownloadStatus::invalidData());
    const int asked = requests(weekly);
    // Drawing again asks for nothing.
    EXPECT_FALSE(schedule->items());
    settle(*rink);
    EXPECT_EQ(requests(weekly), asked);
    // The server has mended the file: the next refresh fetches it once.
    server.unscript(serverPath(weekly));
    // The undecodable answer was not saved, so the week still has no cached file and the refresh
    // fetches it. Once it has decoded, the status goes back to idle.
    refresh(*rink);
    EXPECT_EQ(requests(weekly), asked + 1);
    EXPECT_EQ(schedule->downloadStatus, DownloadStatus::idle());
    EXPECT_TRUE(schedule->items());
}
