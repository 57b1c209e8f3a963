#pragma once

#include "platform/core/Data.h"

namespace support {

// A picture of one colour (0xAARRGGBB) encoded as "PNG", "JPEG" or "BMP".
platform::Data encodedImage(int width, int height, const char* format, unsigned argb = 0xFF2060A0);

} // namespace support
