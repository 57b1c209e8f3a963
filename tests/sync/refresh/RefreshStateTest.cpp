/*
 * Checks the bookkeeping of one refresh: which requests are outstanding, which error counts and
 * what the log keeps. beginRefresh opens it, addRequest registers each address, and finishRequest
 * removes one and tells the caller whether to re-arm the timer. Errors recorded in between change
 * that answer and what happens at the end. The free functions that format and shorten the log are
 * tested on their own.
 */
#include "sync/refresh/RefreshState.h"
#include "sync/dates/DateText.h"

#include <gtest/gtest.h>

namespace {
constexpr double t0 = 700000000.0;
} // namespace

TEST(RefreshState, RequestsAreRegisteredOnceAndEndTheRefreshWhenTheLastCompletes) {
    RefreshState state;
    ASSERT_TRUE(state.beginRefresh());
    // A refresh already running is not started again.
    EXPECT_FALSE(state.beginRefresh());
    EXPECT_TRUE(state.addRequest("http://h/a"));
    EXPECT_FALSE(state.addRequest("http://h/a"));
    EXPECT_TRUE(state.addRequest("http://h/b"));
    EXPECT_EQ(state.finishRequest("http://h/other", t0), RefreshState::RequestEnd::notOutstanding);
    EXPECT_EQ(state.finishRequest("http://h/a", t0), RefreshState::RequestEnd::quiet);
    EXPECT_EQ(state.finishRequest("http://h/a", t0), RefreshState::RequestEnd::notOutstanding);
    EXPECT_TRUE(state.refreshInProgress);
    // Planted here to show that a refresh ending without an error empties the log.
    state.errorLog = "old entry";
    EXPECT_EQ(state.finishRequest("http://h/b", t0 + 5), RefreshState::RequestEnd::rearmTimer);
    EXPECT_FALSE(state.refreshInProgress);
    EXPECT_EQ(state.lastRefreshTimeStamp, t0 + 5);
    EXPECT_EQ(state.errorLog, "");
}

TEST(RefreshState, AfterAnErrorEveryCompletionRearmsAndTheLogSurvivesTheEnd) {
    RefreshState state;
    state.beginRefresh();
    state.addRequest("a");
    state.addRequest("b");
    state.addRequest("c");
    state.recordError(ErrorCode::serverError, "a\n404 - not found", t0);
    EXPECT_EQ(state.finishRequest("a", t0), RefreshState::RequestEnd::rearmTimer);
    state.recordError(ErrorCode::connectionError, "b", t0 + 1);
    state.recordError(ErrorCode::invalidData, "c", t0 + 2);
    // The connection error replaced the server error and was not replaced by the invalid data
    // after it. The time stamp does move on, to the latest error at t0 + 2.
    EXPECT_EQ(state.errorCode, ErrorCode::connectionError);
    EXPECT_EQ(state.errorTimeStamp, t0 + 2);
    state.finishRequest("b", t0 + 3);
    EXPECT_EQ(state.finishRequest("c", t0 + 3), RefreshState::RequestEnd::rearmTimer);
    // A refresh that met an error does not count as a last refresh.
    EXPECT_FALSE(state.lastRefreshTimeStamp);
    EXPECT_EQ(state.errorLog, errorLogEntry(t0, ErrorCode::serverError, "a\n404 - not found") + "\n\n" +
                                  errorLogEntry(t0 + 1, ErrorCode::connectionError, "b") + "\n\n" +
                                  errorLogEntry(t0 + 2, ErrorCode::invalidData, "c"));
    // A new refresh clears the error class but keeps the log.
    state.beginRefresh();
    EXPECT_EQ(state.errorCode, ErrorCode::noError);
    EXPECT_FALSE(state.errorTimeStamp);
    EXPECT_FALSE(state.errorLog.empty());

    state.recordError(ErrorCode::serverError, "x", t0);
    state.recordError(ErrorCode::invalidData, "y", t0);
    // Without a connection error the later of the two classes wins.
    EXPECT_EQ(state.errorCode, ErrorCode::invalidData);
}

TEST(RefreshState, ErrorLogEntriesAndTheRollingLimit) {
    EXPECT_EQ(errorLogEntry(t0, ErrorCode::serverError, "msg"),
              dateTimeString(t0) + "  --  Server error\nmsg");
    // noError leaves out the class text, and an empty message leaves out the line break.
    EXPECT_EQ(errorLogEntry(t0, ErrorCode::noError, "msg"), dateTimeString(t0) + "\nmsg");
    EXPECT_EQ(errorLogEntry(t0, ErrorCode::invalidData, ""), dateTimeString(t0) + "  --  Invalid data");

    EXPECT_EQ(appendingErrorLogEntry("", "new"), "new");
    const std::string first = "first";
    // 5 characters, 2 for the separator and 3993 x make exactly 4000, which is still within the
    // limit.
    const std::string exactly4000 = first + "\n\n" + std::string(4000 - first.size() - 2, 'x');
    EXPECT_EQ(appendingErrorLogEntry(exactly4000, "new"), exactly4000 + "\n\nnew");
    const std::string over = exactly4000 + "y";
    // At 4001 characters the oldest entry goes, up to and including its separator. The limit looks
    // at the old log, before the new entry is added.
    EXPECT_EQ(appendingErrorLogEntry(over, "new"), std::string(3993, 'x') + "y\n\nnew");
    const std::string threeEntries = "one\n\ntwo\n\n" + std::string(4000, 'z');
    // One entry is dropped per call: the log is still 4005 characters long without "one", yet
    // "two" stays.
    EXPECT_EQ(appendingErrorLogEntry(threeEntries, "new"), "two\n\n" + std::string(4000, 'z') + "\n\nnew");
    const std::string noSeparator(4001, 'q');
    // With no separator there is no entry boundary to cut at, so the text is kept whole.
    EXPECT_EQ(appendingErrorLogEntry(noSeparator, "new"), noSeparator + "\n\nnew");
    // Characters, not bytes: 2000 two-byte letters are 2000 characters.
    std::string accented = "a\n\n";
    for (int i = 0; i < 2000; ++i)
        accented += "\xC3\xA9";
    // 2003 characters in 4003 bytes: a limit in bytes would have cut the leading "a".
    EXPECT_EQ(appendingErrorLogEntry(accented, "new"), accented + "\n\nnew");
}
