/*
 * Runs tables of inputs through the static functions of Url and compares each answer with the one
 * written beside it. The tables cover percent encoding, the check of a single path segment, the
 * check for web addresses, and the joining of a base with a segment, which relies on the same
 * rules as the others. Every check also prints its input, so a failing row names itself.
 */
#include "platform/core/Url.h"

#include <gtest/gtest.h>

using platform::Url;

TEST(Url, PercentEncodingKeepsOnlyUnreservedCharacters) {
    // The control character row gives its length of 2 because a plain literal would end at the
    // null byte. The last filled row shows that encoding goes byte by byte: a letter stored as C3
    // A9 becomes two escapes.
    const std::pair<std::string, std::string> cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"../etc", "..%2Fetc"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"100%", "100%25"},
        {"x+y&z=1;", "x%2By%26z%3D1%3B"},
        {"\\:@", "%5C%3A%40"},
        {std::string("\0\x7f", 2), "%00%7F"},
        {"\xc3\xa9t\xc3\xa9", "%C3%A9t%C3%A9"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(Url::percentEncodeSegment(text), encoded) << text;
}

TEST(Url, SafeSegments) {
    // Only the exact names "." and ".." are refused for their dots, so "..." and "a..b" pass.
    // "%2E%2E" passes because the text is taken literally and not decoded first.
    const std::pair<std::string, bool> cases[] = {
        {"photo-12.jpg", true}, {"My Album", true}, {"...", true},   {"a..b", true},
        {"%2E%2E", true},       {"", false},        {".", false},    {"..", false},
        {"a/b", false},         {"/", false},       {"../x", false},
    };
    for (const auto& [segment, safe] : cases)
        EXPECT_EQ(Url::isSafeSegment(segment), safe) << segment;
}

TEST(Url, HttpUrls) {
    // The scheme may be in capitals, but a host is required, and a space or a malformed escape
    // such as %zz refuses the whole text.
    const std::pair<std::string, bool> cases[] = {
        {"http://127.0.0.1:8080/glissara", true},
        {"https://example.test/glissara/master.b1", true},
        {"HTTPS://example.test", true},
        {"ftp://example.test/file", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"http:///path", false},
        {"http://exa mple.test/", false},
        {"http://example.test/a b", false},
        {"http://example.test/%zz", false},
        {"example.test/path", false},
        {"", false},
    };
    for (const auto& [text, isHttp] : cases)
        EXPECT_EQ(Url::isHttpUrl(text), isHttp) << text;
}

TEST(Url, AppendingPathComponentEncodesOrRefuses) {
    struct Case {
        std::string base, segment;
        std::optional<std::string> result;
    };
    // One slash joins the parts whether or not the base ends in one. A base with a query or
    // fragment is refused, since a segment put at its end would not belong to the path.
    const Case cases[] = {
        {"https://example.test/glissara", "rink-7", "https://example.test/glissara/rink-7"},
        {"https://example.test/glissara/", "My Album", "https://example.test/glissara/My%20Album"},
        {"http://127.0.0.1:9/data", "a?b#c", "http://127.0.0.1:9/data/a%3Fb%23c"},
        {"http://127.0.0.1:9/data", "..", std::nullopt},
        {"http://127.0.0.1:9/data", "x/../../y", std::nullopt},
        {"http://127.0.0.1:9/data", "", std::nullopt},
        {"http://127.0.0.1:9/data?q=1", "file", std::nullopt},
        {"http://127.0.0.1:9/data#top", "file", std::nullopt},
        {"file:///var/data", "file", std::nullopt},
        {"not a url", "file", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Url::appendingPathComponent(c.base, c.segment), c.result) << c.base << " + " << c.segment;
}
