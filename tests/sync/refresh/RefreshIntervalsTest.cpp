/*
 * Checks when the next refresh is due and how long the timer waits for it. The first test fills a
 * RefreshState by hand for each case and passes it to nextRefreshTime with fixed intervals. The
 * second drives the state through its own calls, so that the time stamps come from beginRefresh,
 * recordMismatch and finishRequest in their real order.
 */
#include "sync/refresh/RefreshIntervals.h"

#include <gtest/gtest.h>

namespace {
// In seconds: a connection error is followed by a refresh after 600, a first mismatch after 1800,
// and the other dated cases after 14400. The last value is the shortest wait passed to the timer
// below.
constexpr RefreshIntervals rink{14400, 600, 14400, 1800, 2.0};
constexpr double t0 = 700000000.0;
} // namespace

TEST(RefreshIntervals, NextRefreshByStateAndTheShortestInterval) {
    struct Case {
        const char* what;
        ErrorCode code;
        bool mismatch, prevMismatch;
        std::optional<double> errorStamp, lastRefresh, mismatchStamp;
        std::optional<double> expected;
    };
    // Kept 100 seconds off t0 so that a result counted from now differs from one counted from a
    // stamp: now + 1800 is t0 + 1900.
    const double now = t0 + 100;
    const Case cases[] = {
        {"clean", ErrorCode::noError, false, false, {}, t0, {}, t0 + 14400},
        {"never refreshed", ErrorCode::noError, false, false, {}, {}, {}, {}},
        {"connection", ErrorCode::connectionError, false, false, t0, t0 - 50, {}, t0 + 600},
        {"connection beats mismatch", ErrorCode::connectionError, true, false, t0, t0, {}, t0 + 600},
        {"server", ErrorCode::serverError, false, false, t0, {}, {}, t0 + 14400},
        {"invalid", ErrorCode::invalidData, true, false, t0, {}, {}, t0 + 14400},
        {"error without stamp", ErrorCode::serverError, false, false, {}, t0, {}, {}},
        {"new mismatch while running", ErrorCode::noError, true, false, {}, t0, {}, now + 1800},
        {"new mismatch after the refresh", ErrorCode::noError, true, false, {}, t0, t0 + 10, t0 + 1810},
        {"mismatch twice", ErrorCode::noError, true, true, {}, t0, t0 + 10, t0 + 14400},
    };
    for (const auto& c : cases) {
        RefreshState state;
        state.errorCode = c.code;
        state.mismatchError = c.mismatch;
        state.prevMismatchError = c.prevMismatch;
        state.errorTimeStamp = c.errorStamp;
        state.lastRefreshTimeStamp = c.lastRefresh;
        state.mismatchTimeStamp = c.mismatchStamp;
        EXPECT_EQ(nextRefreshTime(state, rink, now), c.expected) << c.what;
    }
    EXPECT_EQ(refreshTimerInterval(now + 600, now, 2.0), 600);
    // One second is below the minimum, so the timer waits 2. A time already past and no time at
    // all give the same 2 seconds.
    EXPECT_EQ(refreshTimerInterval(now + 1, now, 2.0), 2.0);
    EXPECT_EQ(refreshTimerInterval(now - 9999, now, 2.0), 2.0);
    EXPECT_EQ(refreshTimerInterval(std::nullopt, now, 2.0), 2.0);
}

TEST(RefreshIntervals, AMismatchCountsFromTheEndOfItsRefreshNotFromLaterCompletions) {
    RefreshState state;
    state.beginRefresh();
    state.addRequest("master");
    state.addRequest("notices");
    state.recordMismatch(t0);
    // The mismatch makes this completion re-arm the timer although "master" is still outstanding.
    EXPECT_EQ(state.finishRequest("notices", t0), RefreshState::RequestEnd::rearmTimer);
    // The refresh has not ended, so there is no moment to count from yet and the time passed in is
    // used.
    EXPECT_EQ(nextRefreshTime(state, rink, t0 + 1), t0 + 1 + 1800);
    // The last request ends the refresh, and t0 + 20 becomes the start of the 1800 seconds.
    state.finishRequest("master", t0 + 20);
    EXPECT_EQ(nextRefreshTime(state, rink, t0 + 20), t0 + 20 + 1800);
    // An image that completes an hour later re-arms the timer, at the same time.
    state.addRequest("image");
    state.recordMismatch(t0 + 3600);
    EXPECT_EQ(state.finishRequest("image", t0 + 3600), RefreshState::RequestEnd::rearmTimer);
    EXPECT_EQ(nextRefreshTime(state, rink, t0 + 3600), t0 + 20 + 1800);
    // A mismatch first found outside a refresh counts from when it was found.
    RefreshState idle;
    idle.lastRefreshTimeStamp = t0;
    idle.recordMismatch(t0 + 500);
    EXPECT_EQ(nextRefreshTime(idle, rink, t0 + 900), t0 + 500 + 1800);
    // The next refresh clears it, and a second mismatch in a row falls back to the normal interval.
    state.beginRefresh();
    state.addRequest("master");
    state.recordMismatch(t0 + 4000);
    state.finishRequest("master", t0 + 4000);
    // beginRefresh remembered the earlier mismatch, so this one is the second in a row and waits
    // 14400 instead of 1800.
    EXPECT_EQ(nextRefreshTime(state, rink, t0 + 4000), t0 + 4000 + 14400);
}
