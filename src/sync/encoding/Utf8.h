#pragma once

#include <string_view>

// True when the bytes are well-formed UTF-8: no overlong forms, no surrogates,
// nothing above U+10FFFF, no stray or missing continuation bytes.
bool isValidUtf8(std::string_view bytes);
