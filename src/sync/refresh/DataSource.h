#pragma once

#include "platform/core/Data.h"
#include "platform/core/Timer.h"
#include "platform/core/UrlError.h"
#include "platform/core/UrlSession.h"
#include "sync/refresh/RefreshIntervals.h"
#include "sync/refresh/RefreshState.h"
#include "sync/refresh/RefreshableProtocol.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>

// The fetching and refresh machinery that a rink store and the master data share. Every
// request is registered by its URL and not made again while outstanding; a completion runs its
// handler, then ends its request (fileDone), and the one that empties the list ends the
// refresh; only status 200 with a body counts as success; failures become an ErrorCode and an
// entry of the rolling error log; the next refresh is a one-shot timer on the main thread.
// One recursive lock guards the refresh state and everything else the owner keeps; it is held
// only around field accesses, never across a request, a post or a file operation.
class DataSource : public RefreshableProtocol {
public:
    // What one completed request brought: a body and a status when the server answered,
    // otherwise the reason why not.
    struct Response {
        std::optional<platform::Data> body;
        std::optional<int> statusCode;
        std::optional<platform::UrlError> error;
    };
    using Completion = std::function<void(const Response&)>;
    using Handler = std::function<void(const platform::Data& body)>;

    enum class FetchResult {
        started,
        alreadyRequested, // the same URL is outstanding: its completion will come once
        refused,          // no http(s) URL: nothing registered, the refusal logged
        stopped,          // the source was stopped: nothing registered
    };

    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    // RefreshableProtocol: the answers both sources give alike.
    std::optional<platform::TimeInterval> lastRefreshTimeStamp() const override;
    bool refreshInProgress() const override;
    double secondsToNextRefresh() const override;
    ErrorCode errorCode() const override;
    std::string errorLog() const override;

    // The state as it is now, taken under the lock.
    RefreshState refreshState() const;
    std::recursive_mutex& sourceLock() const { return lock; }

    // False when the URL is outstanding; else prints "Requesting file from server: " and registers it.
    bool requestFile(const std::string& url);
    // Ends one request once the saves handed over before have ended; when that ends the refresh,
    // or an error or mismatch is pending, the timer is set again on the main thread.
    void fileDone(const std::string& url);
    // Records the error and posts "refresh status changed".
    void logError(ErrorCode code, const std::string& message);
    virtual void reportHTTPError(int statusCode, const std::string& url);
    virtual void reportTransportError(const std::optional<platform::UrlError>& error, const std::string& url);
    // A failed request as it enters the error log: its class and its text.
    struct ErrorEntry {
        ErrorCode code;
        std::string message;
    };
    static ErrorEntry httpErrorEntry(int statusCode, const std::string& url);
    static ErrorEntry transportErrorEntry(const std::optional<platform::UrlError>& error,
                                          const std::string& url);
    // A request that cannot be made because no URL could be built for it (the text names it):
    // logged as a server error, and a refresh with nothing else outstanding ends.
    void refuseRequest(const std::string& what);

    // Registers the URL, runs `registered` (which may mark the file requested before any
    // completion can come) and starts the GET. The completion runs on the session's thread with
    // the source kept alive, and fileDone follows it.
    FetchResult fetch(const std::string& url, Completion completion,
                      const std::function<void()>& registered = nullptr);
    // The judgement of a data file's completion: the handler with the body on status 200 with a
    // non-empty body; else reportHTTPError for another status and reportTransportError otherwise.
    void handleResponse(const Response& response, const std::string& url, const Handler& handler);
    // The judgement of a file downloaded on demand (weekly file, image, PDF): the handler on
    // status 200 with a non-empty body; any other answer gives the file the status
    // invalidResponse (HTTP status) or noResponse (the error's text, "Unknown Error" without
    // one) through setStatus, then is reported like a data file's failure.
    void handleDownloadResponse(const Response& response, const std::string& url, const Handler& handler,
                                const std::function<void(const DownloadStatus&)>& setStatus);

    // Main thread: computes the next refresh, replaces the timer and posts "refresh status changed".
    void setRefreshTimer();
    // The timer of the next refresh (still held after it was invalidated); none before the first.
    platform::Timer* refreshTimer() const { return timer.get(); }
    // Main thread: invalidates the timer and drops it, so that no refresh comes until it is set again.
    void clearRefreshTimer();
    // Main thread, at quit: waits for the completion being handled, then no completion is handled,
    // no request is made, no refresh starts and no timer is set any more.
    void stop();
    bool isStopped() const;

protected:
    explicit DataSource(RefreshIntervals intervals);
    ~DataSource() override;

    // The notifications' object, which completions and posts keep alive.
    virtual std::shared_ptr<const void> sourceSender() const = 0;
    // The timer's action.
    virtual void fireRefresh() = 0;
    // When the next refresh is due; by default the retry rule of the intervals.
    virtual std::optional<platform::TimeInterval> nextRefreshTime(const RefreshState& state,
                                                                  platform::TimeInterval now) const;
    // The trace line of a newly armed timer.
    virtual void traceNextRefresh(platform::TimeInterval interval) const = 0;

    // Puts back the refresh state of an archive.
    void restoreRefreshState(RefreshState restored);
    // Clears the error of the last refresh and marks one running; false while one runs.
    bool beginRefresh();
    // A received file had another date or size than announced.
    void recordMismatch();
    // Main thread.
    void invalidateRefreshTimer();
    void postRefreshStatusChanged() const;

private:
    // Once the saves before it have ended: the request leaves the list, the last one after the
    // folder syncs.
    void endRequest(const std::string& url);
    void settled(RefreshState::RequestEnd end);

    const RefreshIntervals intervals;
    mutable std::recursive_mutex lock;
    // Held shared while a completion is handled and exclusively by stop(), so that no handler
    // still saves a file once the quit has begun.
    std::shared_mutex handling;
    bool stopped = false;   // guarded by the lock
    std::size_t ending = 0; // guarded by the lock: requests in endRequest, not yet removed
    RefreshState state;
    std::unique_ptr<platform::Timer> timer; // main thread only
    platform::UrlSession session;
};
