#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/records/ValueTypes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The refresh bookkeeping of one data source (a rink or the master data): the
// requests in flight, the error class and rolling error log of the current
// refresh, and the date-mismatch flags. Plain data without effects; its owner
// guards it with its lock and does the printing, posting and timer work.
struct RefreshState {
    // URL strings of the requests not completed yet, in request order.
    std::vector<std::string> requestedFiles;
    bool refreshInProgress = false;
    ErrorCode errorCode = ErrorCode::noError;
    std::optional<platform::TimeInterval> errorTimeStamp;
    std::string errorLog;
    std::optional<platform::TimeInterval> lastRefreshTimeStamp;
    bool mismatchError = false;
    bool prevMismatchError = false;
    // Where the retry after a new mismatch counts from: the end of the refresh
    // that found it, or the moment it was found outside a refresh; none while
    // the refresh that found it still runs.
    std::optional<platform::TimeInterval> mismatchTimeStamp;

    // Starts a refresh; false (and nothing changed) while one runs.
    bool beginRefresh();

    // Registers a request; false when the same URL is still outstanding.
    bool addRequest(std::string_view url);

    enum class RequestEnd {
        notOutstanding, // the URL was not registered: nothing changed
        quiet,          // removed; the timer stays as it is
        rearmTimer,     // removed; the next refresh must be computed again
    };
    RequestEnd finishRequest(std::string_view url, platform::TimeInterval now);
    // The same end rule without a request: ends a refresh that has nothing outstanding.
    RequestEnd settle(platform::TimeInterval now);

    // Records one error: connectionError outlives every later error of the
    // refresh, the others replace each other; the entry joins the rolling log.
    void recordError(ErrorCode code, std::string_view message, platform::TimeInterval now);

    // A received file had another date (or size) than announced.
    void recordMismatch(platform::TimeInterval now);
};

// "Unable to contact server", "Server error", "Invalid data"; "" for noError.
std::string_view errorCodeLabel(ErrorCode code);

// One entry of a rolling error log: time, label and message, each separator
// left out when a side is empty.
std::string errorLogEntry(platform::TimeInterval time, ErrorCode code, std::string_view message);

// Appends an entry; a log of more than 4000 characters first loses its oldest entry.
std::string appendingErrorLogEntry(std::string_view log, std::string_view entry);
