/*
 * Tests base URLs and extends them one path segment at a time, leaving the encoding and refusal of
 * segments to appendingPathComponent.
 */
#include "sync/files/ServerUrl.h"

#include "platform/core/Url.h"

bool isServerURL(std::string_view url) {
    return platform::Url::isHttpUrl(url) && platform::Url::appendingPathComponent(url, "root.b1");
}

std::optional<std::string> appendingServerPath(std::string_view base, std::string_view path) {
    if (!platform::Url::isHttpUrl(base)) return std::nullopt;
    std::string url(base);
    std::size_t start = 0;
    // The last segment sets start to size + 1, which ends the loop. With "a//b/" the pieces are
    // "a", "", "b" and "", so two segments are appended.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view segment = path.substr(start, end - start);
        if (!segment.empty()) {
            auto longer = platform::Url::appendingPathComponent(url, segment);
            if (!longer) return std::nullopt;
            url = std::move(*longer);
        }
        start = end + 1;
    }
    return url;
}
