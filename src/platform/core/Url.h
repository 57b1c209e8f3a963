#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Request URLs built from outside text (IDs, names, paths sent by the server), so that such
// text can never change what a URL does.
class Url final {
public:
    // Keeps the unreserved characters (letters, digits, "-", ".", "_", "~") and writes every
    // other byte as %XX.
    static std::string percentEncodeSegment(std::string_view text);
    // A segment may be appended once encoded: not empty, not "." or "..", without "/".
    static bool isSafeSegment(std::string_view segment);
    // The text parses as a URL with the scheme http or https and a host.
    static bool isHttpUrl(std::string_view text);
    // base + "/" + the encoded segment; nothing when the segment is unsafe or base is not an
    // http(s) URL free of query and fragment (which would swallow the segment).
    static std::optional<std::string> appendingPathComponent(std::string_view base, std::string_view segment);
};

} // namespace platform
