#pragma once

#include "platform/core/Data.h"
#include "platform/core/TimeInterval.h"
#include "platform/core/UrlError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// An ephemeral HTTP(S) session: no cache, no cookies, no stored credentials. Redirects are
// followed (at most 16) only when they are no less safe: http to http or https, https to https;
// any other redirect is reported as the server's answer. Each session has its own thread;
// completions run there, one at a time.
class UrlSession final {
public:
    // When the server answered with any status (error pages too), body and statusCode are set.
    // Otherwise error says why: no connection, a timeout, an answer cut short, a refused URL.
    using Completion = std::function<void(std::optional<Data> body, std::optional<int> statusCode,
                                          std::optional<UrlError> error)>;

    static constexpr TimeInterval defaultTimeoutInterval = 60.0;

    // A task fails with UrlError::timedOut once no bytes moved for timeoutInterval seconds.
    explicit UrlSession(TimeInterval timeoutInterval = defaultTimeoutInterval);
    // Invalidates and cancels; returns once a completion that is running has returned. May run
    // on the session's own thread (inside or after one of its completions).
    ~UrlSession();
    UrlSession(const UrlSession&) = delete;
    UrlSession& operator=(const UrlSession&) = delete;

    // Starts a GET of the URL; callable from any thread. A URL that is not http(s) with a host
    // makes no request: its completion gets UrlError::badUrl.
    void dataTask(const std::string& url, Completion completion);
    // Cancels every task. Their completions, and those of tasks started later, are dropped: none
    // starts after this returns.
    void invalidateAndCancel();

private:
    class Worker;

    struct Impl;
    std::unique_ptr<Impl> impl;
    std::unique_ptr<Worker> worker; // lives on thread
};

} // namespace platform
