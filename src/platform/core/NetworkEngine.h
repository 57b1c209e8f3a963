#pragma once

#include "platform/core/Data.h"
#include "platform/core/TimeInterval.h"
#include "platform/core/UrlError.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// The one network thread of the process, which every URL session hands its transfers to, so
// that they share one pool of kept-alive connections. A transfer is a GET of an http(s) URL:
// nothing is cached, no cookie, stored credential or proxy of the environment is used, TLS
// certificates and host names are always verified, and redirects are followed (at most 16) only
// when they stay http(s) and never lead from https to http.
class NetworkEngine final {
public:
    struct Result {
        std::optional<Data> body;
        std::optional<int> statusCode;
        std::optional<UrlError> error;
    };
    // Runs on the network thread: it must hand the result on at once.
    using Finished = std::function<void(Result)>;

    static NetworkEngine& shared();

    // A number that no other owner of transfers has.
    static std::uint64_t newOwner();
    // Starts the transfer of a URL that Url::isHttpUrl accepts. It fails with UrlError::timedOut
    // once no byte arrived for idleTimeout seconds of the platform clock.
    void start(std::uint64_t owner, const std::string& url, TimeInterval idleTimeout, Finished finished);
    // Drops the owner's transfers, without their results, soon after this returns.
    void cancel(std::uint64_t owner);

    // How a failed transfer of libcurl is reported: its result code and, for a failed connection,
    // the system's error number.
    static int urlErrorCode(int curlCode, long systemError);

private:
    NetworkEngine();
    class Loop;
    std::unique_ptr<Loop> loop;
};

} // namespace platform
