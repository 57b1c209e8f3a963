/*
 * Keeps the books of a refresh from start to end and builds the text of its error log. A run
 * starts with beginRefresh, requests enter and leave the list, and settle ends the run once the
 * list is empty. Errors and mismatches recorded on the way decide there what is stamped and
 * whether the timer must be set again.
 */
#include "sync/refresh/RefreshState.h"

#include "sync/dates/DateText.h"
#include "sync/dates/TextFormat.h"

#include <algorithm>

namespace {
constexpr std::size_t errorLogLimit = 4000;
constexpr std::string_view entrySeparator = "\n\n";

// Characters as the log's readers count them: UTF-16 units.
std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes don't count, and a lead byte from 0xF0 counts twice for its surrogate
        // pair: a two-byte letter gives 1, a four-byte emoji 2.
        if ((byte & 0xC0) != 0x80) ++count;
        if (byte >= 0xF0) ++count;
    }
    return count;
}
} // namespace

bool RefreshState::beginRefresh() {
    if (refreshInProgress) return false;
    // Must come before the flag is cleared, since nextRefreshTime grants the mismatch retry only
    // when the refresh before had none.
    prevMismatchError = mismatchError;
    mismatchError = false;
    mismatchTimeStamp.reset();
    errorCode = ErrorCode::noError;
    errorTimeStamp.reset();
    refreshInProgress = true;
    return true;
}

bool RefreshState::addRequest(std::string_view url) {
    if (std::find(requestedFiles.begin(), requestedFiles.end(), url) != requestedFiles.end()) return false;
    requestedFiles.emplace_back(url);
    return true;
}

RefreshState::RequestEnd RefreshState::finishRequest(std::string_view url, platform::TimeInterval now) {
    const auto found = std::find(requestedFiles.begin(), requestedFiles.end(), url);
    if (found == requestedFiles.end()) return RequestEnd::notOutstanding;
    requestedFiles.erase(found);
    return settle(now);
}

RefreshState::RequestEnd RefreshState::settle(platform::TimeInterval now) {
    if (refreshInProgress && requestedFiles.empty()) {
        refreshInProgress = false;
        // After an error the old stamp and the log both stay.
        if (errorCode == ErrorCode::noError) {
            lastRefreshTimeStamp = now;
            errorLog.clear();
        }
        if (mismatchError) mismatchTimeStamp = now;
        return RequestEnd::rearmTimer;
    }
    if (errorCode == ErrorCode::noError && !mismatchError) return RequestEnd::quiet;
    return RequestEnd::rearmTimer;
}

void RefreshState::recordError(ErrorCode code, std::string_view message, platform::TimeInterval now) {
    // A connection error holds until beginRefresh clears it, but the stamp and the log still take
    // later errors.
    if (errorCode != ErrorCode::connectionError) errorCode = code;
    errorTimeStamp = now;
    errorLog = appendingErrorLogEntry(errorLog, errorLogEntry(now, code, message));
}

void RefreshState::recordMismatch(platform::TimeInterval now) {
    if (!mismatchError && !refreshInProgress) mismatchTimeStamp = now;
    mismatchError = true;
}

std::string_view errorCodeLabel(ErrorCode code) {
    switch (code) {
    case ErrorCode::noError:
        return "";
    case ErrorCode::connectionError:
        return "Unable to contact server";
    case ErrorCode::serverError:
        return "Server error";
    case ErrorCode::invalidData:
        return "Invalid data";
    }
    return "";
}

std::string errorLogEntry(platform::TimeInterval time, ErrorCode code, std::string_view message) {
    const std::string head = joinNonEmpty(dateTimeString(time), errorCodeLabel(code), "  --  ");
    return joinNonEmpty(head, message, "\n");
}

std::string appendingErrorLogEntry(std::string_view log, std::string_view entry) {
    if (log.empty()) return std::string(entry);
    std::string_view kept = log;
    // One append drops at most one entry, so the log can stay above the limit; without a separator
    // it is kept whole.
    if (characterCount(log) > errorLogLimit) {
        const std::size_t separator = kept.find(entrySeparator);
        if (separator != std::string_view::npos) kept.remove_prefix(separator + entrySeparator.size());
    }
    std::string result(kept);
    result += entrySeparator;
    result += entry;
    return result;
}
