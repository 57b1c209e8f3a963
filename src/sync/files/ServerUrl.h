#pragma once

#include <optional>
#include <string>
#include <string_view>

// URLs below a server base built from text the server sends (data paths, folder and file
// names), so that such text can only ever name something below the base.

// The rule for the data server's base URL: an http(s) URL on which file URLs can be built, so
// one without a query or a fragment.
bool isServerURL(std::string_view url);

// The base followed by each segment of the path ("a/b"), every segment percent-encoded.
// Empty segments are passed over; none when the base is no http(s) URL that can take
// segments, or when a segment is "." or "..".
std::optional<std::string> appendingServerPath(std::string_view base, std::string_view path);
