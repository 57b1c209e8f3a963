/*
 * Checks URLs and joins path segments to them. QUrl only judges whether text is acceptable;
 * results are put together as plain strings, so the base keeps the caller's exact bytes. Joining
 * checks segment and base first, then appends the encoded segment.
 */
#include "platform/core/Url.h"

#include <QUrl>

namespace platform {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

// Strict parsing: text with spaces or broken escapes is refused rather than repaired.
QUrl parsed(std::string_view text) {
    return QUrl(QString::fromUtf8(text.data(), qsizetype(text.size())), QUrl::StrictMode);
}

bool isHttp(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

} // namespace

std::string Url::percentEncodeSegment(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char ch : text) {
        // Without the cast, a byte above 0x7F could be negative where char is signed and index
        // outside hex; the byte 0xC3 becomes "%C3".
        const auto c = static_cast<unsigned char>(ch);
        if (isUnreserved(c)) {
            encoded += ch;
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
    }
    return encoded;
}

bool Url::isSafeSegment(std::string_view segment) {
    return !segment.empty() && segment != "." && segment != ".." &&
           segment.find('/') == std::string_view::npos;
}

bool Url::isHttpUrl(std::string_view text) {
    return isHttp(parsed(text));
}

std::optional<std::string> Url::appendingPathComponent(std::string_view base, std::string_view segment) {
    const QUrl url = parsed(base);
    if (!isSafeSegment(segment) || !isHttp(url) || url.hasQuery() || url.hasFragment()) return std::nullopt;
    std::string joined(base);
    if (joined.back() != '/') joined += '/';
    return joined + percentEncodeSegment(segment);
}

} // namespace platform
