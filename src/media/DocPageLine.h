#pragma once

#include <cstdint>
#include <string>

// The last line of a document's caption: "1 page, 950 bytes", "3 pages, 1.2 MB".
std::string docPageLine(std::int64_t pageCount, std::int64_t fileSize);
