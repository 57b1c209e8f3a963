/*
 * Builds an error from its numeric code, pairing it with the shared domain and a fixed English
 * sentence.
 */
#include "platform/core/UrlError.h"

namespace platform {

namespace {

const char* descriptionOf(int code) {
    switch (code) {
    case UrlError::notConnectedToInternet:
        return "The computer is not connected to a network.";
    case UrlError::networkConnectionLost:
        return "The connection to the server was lost.";
    case UrlError::cannotConnectToHost:
        return "The server refused the connection.";
    case UrlError::cannotFindHost:
        return "The server's host name could not be found.";
    case UrlError::timedOut:
        return "The server did not answer in time.";
    case UrlError::badUrl:
        return "The address is not a valid web address.";
    case UrlError::secureConnectionFailed:
        return "A secure connection to the server could not be made.";
    // Reached by badServerResponse, which has no case of its own, and by any unknown code, so the
    // result is never null and can always fill a std::string.
    default:
        return "The server's answer could not be read.";
    }
}

} // namespace

UrlError UrlError::withCode(int code) {
    return {urlErrorDomain, code, descriptionOf(code)};
}

} // namespace platform
