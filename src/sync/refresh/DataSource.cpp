/*
 * Runs the downloads of a data source and schedules its next refresh. fetch registers a URL,
 * starts the task and passes the response to a completion; once pending saves have ended,
 * endRequest finishes the request in the state, which tells whether the timer is to be re-armed on
 * the main thread. lock guards the state, stopped and ending; handling is held shared by a running
 * completion and exclusively by stop. Where both are needed, handling is taken first.
 */
#include "sync/refresh/DataSource.h"

#include "platform/core/Clock.h"
#include "platform/core/FileManager.h"
#include "platform/core/HttpStatusText.h"
#include "platform/core/MainThread.h"
#include "platform/core/Trace.h"
#include "platform/core/Url.h"
#include "sync/notifications/NotificationNames.h"
#include "sync/notifications/NotificationObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// The failures of the connection itself; every other transport error is the server's.
bool isConnectionError(const platform::UrlError& error) {
    // A code has its meaning only within its domain, so an error of another domain is not compared
    // by number.
    if (error.domain != platform::urlErrorDomain) return false;
    switch (error.code) {
    case platform::UrlError::notConnectedToInternet:
    case platform::UrlError::networkConnectionLost:
    case platform::UrlError::cannotConnectToHost:
    case platform::UrlError::cannotFindHost:
    case platform::UrlError::timedOut:
        return true;
    default:
        return false;
    }
}

} // namespace

DataSource::DataSource(RefreshIntervals intervals) : intervals(intervals) {}

DataSource::~DataSource() = default;

std::optional<platform::TimeInterval> DataSource::lastRefreshTimeStamp() const {
    std::lock_guard guard(lock);
    return state.lastRefreshTimeStamp;
}

bool DataSource::refreshInProgress() const {
    std::lock_guard guard(lock);
    return state.refreshInProgress;
}

double DataSource::secondsToNextRefresh() const {
    // -1 stands for no timer; a timer that is overdue gives a negative number too.
    if (!timer) return -1;
    return timer->fireDate() - platform::Clock::now();
}

ErrorCode DataSource::errorCode() const {
    std::lock_guard guard(lock);
    return state.errorCode;
}

std::string DataSource::errorLog() const {
    std::lock_guard guard(lock);
    return state.errorLog;
}

RefreshState DataSource::refreshState() const {
    // One copy under one lock, so its fields belong together, which separate calls to the getters
    // can't promise.
    std::lock_guard guard(lock);
    return state;
}

void DataSource::restoreRefreshState(RefreshState restored) {
    std::lock_guard guard(lock);
    state = std::move(restored);
}

bool DataSource::beginRefresh() {
    std::lock_guard guard(lock);
    // After a stop the state is left untouched, as its beginRefresh is not even called.
    return !stopped && state.beginRefresh();
}

void DataSource::stop() {
    clearRefreshTimer();
    // Waits for completions that are running; those that come later find stopped set and are
    // skipped. A completion must not call stop, since it holds handling shared itself.
    std::unique_lock exclusive(handling);
    std::lock_guard guard(lock);
    stopped = true;
}

bool DataSource::isStopped() const {
    std::lock_guard guard(lock);
    return stopped;
}

void DataSource::recordMismatch() {
    std::lock_guard guard(lock);
    state.recordMismatch(platform::Clock::now());
}

bool DataSource::requestFile(const std::string& url) {
    {
        std::lock_guard guard(lock);
        // Checked and added under one lock, so two threads asking for the same URL can't both
        // start it.
        if (!state.addRequest(url)) return false;
    }
    platform::trace("Requesting file from server: " + url + "\n");
    return true;
}

void DataSource::fileDone(const std::string& url) {
    // A request ends once what its handler saved is in place, so that the requests are seen to end
    // only with the files saved meanwhile durable; the completion order goes on meanwhile.
    platform::FileManager::afterPendingSaves([this, keep = sourceSender(), url] { endRequest(url); });
}

void DataSource::endRequest(const std::string& url) {
    bool outstanding = false;
    bool lastOutstanding = false;
    {
        std::lock_guard guard(lock);
        // Requests may end on several threads at once (a writer runs the end once the saves before
        // it have ended): the one that finds every other outstanding request ending is the last.
        const auto& requested = state.requestedFiles;
        outstanding = std::find(requested.begin(), requested.end(), url) != requested.end();
        // With two requests ending at once, the first makes ending 1 of 2 and the second 2 of 2,
        // so only the second syncs. A URL that is not listed leaves the count alone.
        if (outstanding) ++ending;
        lastOutstanding = outstanding && ending == requested.size();
    }
    // The folders of the files saved meanwhile are synced once here, not once a file.
    if (lastOutstanding) platform::FileManager::syncDeferredFolders();
    // The re-arm is queued before the list can be seen empty, so that whoever waits for the end of the
    // requests finds the timer's setting already on its way.
    std::lock_guard guard(lock);
    // Under the same lock as finishRequest, so that ending and the list of requests change
    // together and the comparison above holds for other threads.
    if (outstanding) --ending;
    settled(state.finishRequest(url, platform::Clock::now()));
}

void DataSource::settled(RefreshState::RequestEnd end) {
    // Called with lock held, which reading stopped needs. The timer is set later on the main
    // thread, where setRefreshTimer takes the lock itself.
    if (end != RefreshState::RequestEnd::rearmTimer || stopped) return;
    // The sender keeps the source alive until the main thread has run it.
    auto keep = sourceSender();
    platform::MainThread::post([this, keep] { setRefreshTimer(); });
}

void DataSource::logError(ErrorCode code, const std::string& message) {
    platform::trace(fmt::format("logError: {} msg: {}\n", errorCodeLabel(code), message));
    {
        std::lock_guard guard(lock);
        state.recordError(code, message, platform::Clock::now());
    }
    // Posted with the lock released, so that an observer can ask for the state.
    postRefreshStatusChanged();
}

DataSource::ErrorEntry DataSource::httpErrorEntry(int statusCode, const std::string& url) {
    return {ErrorCode::serverError,
            fmt::format("{}\n{} - {}", url, statusCode, platform::localizedStringForStatusCode(statusCode))};
}

DataSource::ErrorEntry DataSource::transportErrorEntry(const std::optional<platform::UrlError>& error,
                                                       const std::string& url) {
    if (!error) return {ErrorCode::serverError, url};
    // A timeout in the URL domain becomes connectionError, a code outside the list above
    // serverError.
    return {isConnectionError(*error) ? ErrorCode::connectionError : ErrorCode::serverError,
            url + "\n" + error->localizedDescription};
}

void DataSource::reportHTTPError(int statusCode, const std::string& url) {
    const ErrorEntry entry = httpErrorEntry(statusCode, url);
    logError(entry.code, entry.message);
}

void DataSource::reportTransportError(const std::optional<platform::UrlError>& error,
                                      const std::string& url) {
    const ErrorEntry entry = transportErrorEntry(error, url);
    logError(entry.code, entry.message);
}

void DataSource::refuseRequest(const std::string& what) {
    // logError takes the lock itself and so comes before the guard. fetch has not registered a
    // refused URL, so no endRequest follows and the state is settled here.
    logError(ErrorCode::serverError, "Invalid URL: " + what);
    std::lock_guard guard(lock);
    settled(state.settle(platform::Clock::now()));
}

DataSource::FetchResult DataSource::fetch(const std::string& url, Completion completion,
                                          const std::function<void()>& registered) {
    if (!platform::Url::isHttpUrl(url)) {
        refuseRequest(url);
        return FetchResult::refused;
    }
    if (isStopped()) return FetchResult::stopped;
    if (!requestFile(url)) return FetchResult::alreadyRequested;
    // Runs after the URL is registered and before the task starts, so its effects are in place
    // before the completion can run.
    if (registered) registered();
    session.dataTask(url, [this, keep = sourceSender(), url, completion = std::move(completion)](
                              std::optional<platform::Data> body, std::optional<int> statusCode,
                              std::optional<platform::UrlError> error) {
        {
            std::shared_lock handled(handling);
            if (!isStopped()) completion(Response{std::move(body), statusCode, std::move(error)});
        }
        // Also reached after a stop, so that the request still ends; handling is released by then.
        fileDone(url);
    });
    return FetchResult::started;
}

void DataSource::handleResponse(const Response& response, const std::string& url, const Handler& handler) {
    if (response.statusCode && *response.statusCode != 200) {
        reportHTTPError(*response.statusCode, url);
    } else if (response.statusCode && response.body && !response.body->empty()) {
        handler(*response.body);
    } else {
        // No status, or a 200 without a body; with no error given, the entry is a serverError
        // holding just the URL.
        reportTransportError(response.error, url);
    }
}

void DataSource::handleDownloadResponse(const Response& response, const std::string& url,
                                        const Handler& handler,
                                        const std::function<void(const DownloadStatus&)>& setStatus) {
    if (response.statusCode && *response.statusCode == 200 && response.body && !response.body->empty()) {
        handler(*response.body);
    } else if (response.statusCode) {
        // Set before the report, so that whoever reacts to its notification finds the new status.
        // A 200 with an empty body comes here too.
        setStatus(DownloadStatus::invalidResponse(*response.statusCode));
        reportHTTPError(*response.statusCode, url);
    } else {
        setStatus(DownloadStatus::noResponse(response.error ? response.error->localizedDescription
                                                            : std::string("Unknown Error")));
        reportTransportError(response.error, url);
    }
}

std::optional<platform::TimeInterval> DataSource::nextRefreshTime(const RefreshState& refresh,
                                                                  platform::TimeInterval now) const {
    // The leading :: picks the free function, which this member's name hides.
    return ::nextRefreshTime(refresh, intervals, now);
}

void DataSource::setRefreshTimer() {
    if (isStopped()) return;
    const platform::TimeInterval now = platform::Clock::now();
    const platform::TimeInterval interval =
        refreshTimerInterval(nextRefreshTime(refreshState(), now), now, intervals.minimum);
    invalidateRefreshTimer();
    // Fires once, so a further refresh needs another call of setRefreshTimer. The callback holds a
    // plain this and does not keep the source alive.
    timer = platform::Timer::schedule(interval, false, [this](platform::Timer&) { fireRefresh(); });
    postRefreshStatusChanged();
    traceNextRefresh(interval);
}

void DataSource::invalidateRefreshTimer() {
    if (timer) timer->invalidate();
}

void DataSource::clearRefreshTimer() {
    invalidateRefreshTimer();
    timer.reset();
}

void DataSource::postRefreshStatusChanged() const {
    postNotification(NotificationName::refreshStatusChanged, sourceSender());
}
