#pragma once

#include <optional>
#include <string>
#include <string_view>

// URLs below a server base built from text the server sends (data paths, folder and file
// names), so that such text can only ever name something below the base.

// The base followed by each segment of the path ("a/b"), every segment percent-encoded.
// Empty segments are passed over; none when the base is no http(s) URL that can take
// segments, or when a segment is "." or "..".
std::optional<std::string> appendingServerPath(std::string_view base, std::string_view path);

// A name that is used for a file in a local folder only as it is: not empty, not "." or "..",
// without "/" and without NUL.
bool isPlainFileName(std::string_view name);
