#pragma once

#include "platform/core/Data.h"

namespace support {

// A small PDF of the given number of letter-size pages, each with a filled box.
platform::Data pdfWithPages(int pageCount);

} // namespace support
