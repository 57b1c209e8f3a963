/*
 * Maps HTTP status codes to short lower-case texts, checking exact codes, class fallbacks and
 * codes outside every class.
 */
#include "platform/core/HttpStatusText.h"

#include <gtest/gtest.h>

TEST(HttpStatusText, KnownCodesAndClassesOfUnknownOnes) {
    // Codes such as 299 have no text of their own and take that of their hundred. Zero, negative
    // numbers and 600 belong to no class.
    const std::pair<int, std::string> cases[] = {
        {200, "ok"},
        {301, "moved permanently"},
        {304, "not modified"},
        {400, "bad request"},
        {401, "unauthorized"},
        {403, "forbidden"},
        {404, "not found"},
        {410, "gone"},
        {429, "too many requests"},
        {500, "internal server error"},
        {502, "bad gateway"},
        {503, "service unavailable"},
        {504, "gateway timeout"},
        {199, "informational"},
        {299, "success"},
        {399, "redirected"},
        {499, "client error"},
        {599, "server error"},
        {0, "unknown status"},
        {-404, "unknown status"},
        {600, "unknown status"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(platform::localizedStringForStatusCode(code), text) << code;
}
