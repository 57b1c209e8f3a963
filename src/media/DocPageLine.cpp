#include "media/DocPageLine.h"

#include "sync/dates/TextFormat.h"

#include <algorithm>

std::string docPageLine(std::int64_t pageCount, std::int64_t fileSize) {
    const std::string pages = pageCount == 1 ? "1 page, " : std::to_string(pageCount) + " pages, ";
    // A negative size from the server would otherwise read as a huge unsigned one.
    return pages + byteCountString(std::uint64_t(std::max<std::int64_t>(fileSize, 0)));
}
