#pragma once

#include "platform/core/Data.h"
#include "platform/core/TimeInterval.h"
#include "platform/core/UrlError.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// An ephemeral HTTP(S) session: no cache, no cookies, no stored credentials, no proxy taken from
// the environment, TLS always verified. Redirects are followed (at most 16) only when they are no
// less safe: http to http or https, https to https; any other redirect is reported as the
// server's answer. Every session's transfers share the one network thread of the process and its
// kept-alive connections; a session's completions run one at a time, in order, on a fixed pool of
// threads that all sessions share.
class UrlSession final {
public:
    // When the server answered with any status (error pages too), body and statusCode are set.
    // Otherwise error says why: no connection, a timeout, an answer cut short, a refused URL.
    using Completion = std::function<void(std::optional<Data> body, std::optional<int> statusCode,
                                          std::optional<UrlError> error)>;

    static constexpr TimeInterval defaultTimeoutInterval = 60.0;

    // A task fails with UrlError::timedOut once no bytes arrived for timeoutInterval seconds of
    // the platform clock.
    explicit UrlSession(TimeInterval timeoutInterval = defaultTimeoutInterval);
    // Invalidates and cancels; returns once a completion that is running has returned. May run
    // inside one of the session's own completions.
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
    class Core;
    std::shared_ptr<Core> core;
};

} // namespace platform
