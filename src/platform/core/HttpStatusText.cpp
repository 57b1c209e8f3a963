/*
 * Turns an HTTP status code into a phrase by trying two sources in order. A fixed table keyed by
 * the exact code is searched first; when it has no entry, the hundreds digit picks a broader
 * phrase. Both sources hand out string literals, and the caller gets its own std::string copy of
 * the result.
 */
#include "platform/core/HttpStatusText.h"

#include <map>

namespace platform {

namespace {

const std::map<int, const char*>& reasonTexts() {
    // Built on the first call and not changed afterwards. The language makes this initialisation
    // safe between threads, so later lookups need no lock.
    static const std::map<int, const char*> texts = {
        {100, "continue"},
        {101, "switching protocols"},
        {200, "ok"},
        {201, "created"},
        {202, "accepted"},
        {203, "non-authoritative information"},
        {204, "no content"},
        {205, "reset content"},
        {206, "partial content"},
        {300, "multiple choices"},
        {301, "moved permanently"},
        {302, "found"},
        {303, "see other"},
        {304, "not modified"},
        {305, "use proxy"},
        {307, "temporary redirect"},
        {308, "permanent redirect"},
        {400, "bad request"},
        {401, "unauthorized"},
        {402, "payment required"},
        {403, "forbidden"},
        {404, "not found"},
        {405, "method not allowed"},
        {406, "not acceptable"},
        {407, "proxy authentication required"},
        {408, "request timeout"},
        {409, "conflict"},
        {410, "gone"},
        {411, "length required"},
        {412, "precondition failed"},
        {413, "content too large"},
        {414, "uri too long"},
        {415, "unsupported media type"},
        {416, "range not satisfiable"},
        {417, "expectation failed"},
        {421, "misdirected request"},
        {422, "unprocessable content"},
        {426, "upgrade required"},
        {428, "precondition required"},
        {429, "too many requests"},
        {431, "request header fields too large"},
        {451, "unavailable for legal reasons"},
        {500, "internal server error"},
        {501, "not implemented"},
        {502, "bad gateway"},
        {503, "service unavailable"},
        {504, "gateway timeout"},
        {505, "http version not supported"},
        {511, "network authentication required"},
    };
    return texts;
}

const char* classText(int statusCode) {
    // Integer division drops the last two digits: 499 / 100 is 4, so 499 reads as a client error.
    // 99 gives 0 and 600 gives 6, which both reach the default, as do negative codes.
    switch (statusCode / 100) {
    case 1:
        return "informational";
    case 2:
        return "success";
    case 3:
        return "redirected";
    case 4:
        return "client error";
    case 5:
        return "server error";
    default:
        return "unknown status";
    }
}

} // namespace

std::string localizedStringForStatusCode(int statusCode) {
    // An exact entry wins over the class text: 404 is found here, while 418 has no entry and falls
    // through to the text for 4.
    const auto found = reasonTexts().find(statusCode);
    return found != reasonTexts().end() ? found->second : classText(statusCode);
}

} // namespace platform
