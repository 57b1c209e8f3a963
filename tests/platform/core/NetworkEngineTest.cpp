/*
 * Checks the translation from a libcurl result and a system errno to a platform error code. The
 * function under test is static and works on plain values, so no server or session is needed. Each
 * row of a table holds one pair of inputs with the code it must give, and one loop runs the rows,
 * so a new mapping needs just a new row.
 */
#include "platform/core/NetworkEngine.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <curl/curl.h>

using platform::NetworkEngine;
using platform::UrlError;

// The results that a loopback server cannot bring about, beside those the session tests meet.
TEST(NetworkEngine, MapsLibcurlResultsToUrlErrors) {
    struct Case {
        CURLcode result;
        // The errno decides between codes when libcurl reports CURLE_COULDNT_CONNECT: ENETUNREACH
        // and ENETDOWN count as being offline, ECONNREFUSED and EHOSTUNREACH as a host that cannot
        // be reached.
        long systemError;
        int code;
    };
    const Case cases[] = {
        {CURLE_COULDNT_CONNECT, ECONNREFUSED, UrlError::cannotConnectToHost},
        {CURLE_COULDNT_CONNECT, ENETUNREACH, UrlError::notConnectedToInternet},
        {CURLE_COULDNT_CONNECT, ENETDOWN, UrlError::notConnectedToInternet},
        {CURLE_COULDNT_CONNECT, EHOSTUNREACH, UrlError::cannotConnectToHost},
        {CURLE_COULDNT_RESOLVE_HOST, 0, UrlError::cannotFindHost},
        {CURLE_COULDNT_RESOLVE_PROXY, 0, UrlError::cannotFindHost},
        {CURLE_OPERATION_TIMEDOUT, 0, UrlError::timedOut},
        {CURLE_ABORTED_BY_CALLBACK, 0, UrlError::timedOut},
        {CURLE_PARTIAL_FILE, 0, UrlError::networkConnectionLost},
        {CURLE_GOT_NOTHING, 0, UrlError::networkConnectionLost},
        {CURLE_RECV_ERROR, ECONNRESET, UrlError::networkConnectionLost},
        {CURLE_SEND_ERROR, EPIPE, UrlError::networkConnectionLost},
        {CURLE_PEER_FAILED_VERIFICATION, 0, UrlError::secureConnectionFailed},
        {CURLE_SSL_CONNECT_ERROR, 0, UrlError::secureConnectionFailed},
        {CURLE_SSL_CACERT_BADFILE, 0, UrlError::secureConnectionFailed},
        {CURLE_URL_MALFORMAT, 0, UrlError::badUrl},
        {CURLE_UNSUPPORTED_PROTOCOL, 0, UrlError::badUrl},
        {CURLE_WEIRD_SERVER_REPLY, 0, UrlError::badServerResponse},
        {CURLE_BAD_CONTENT_ENCODING, 0, UrlError::badServerResponse},
    };
    for (const Case& c : cases) {
        // Rows with the same result share this text, so the expected code is what tells the four
        // CURLE_COULDNT_CONNECT rows apart.
        SCOPED_TRACE(curl_easy_strerror(c.result));
        EXPECT_EQ(NetworkEngine::urlErrorCode(c.result, c.systemError), c.code);
    }
}
