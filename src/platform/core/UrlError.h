#pragma once

#include <string>

namespace platform {

// The domain of every error that a UrlSession reports.
inline constexpr const char* urlErrorDomain = "UrlErrorDomain";

// Why a data task got no usable answer from the server.
struct UrlError {
    // The connection itself failed: the data layer counts these as "unable to contact server".
    static constexpr int notConnectedToInternet = -1009;
    static constexpr int networkConnectionLost = -1005;
    static constexpr int cannotConnectToHost = -1004;
    static constexpr int cannotFindHost = -1003;
    static constexpr int timedOut = -1001;
    // The request could not be made, or the answer was unusable.
    static constexpr int badUrl = -1000;
    static constexpr int badServerResponse = -1011;
    static constexpr int secureConnectionFailed = -1200;

    std::string domain;
    int code = 0;
    std::string localizedDescription;

    // An error of urlErrorDomain with the readable text of the code.
    static UrlError withCode(int code);
};

} // namespace platform
