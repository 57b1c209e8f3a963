#pragma once

#include "platform/core/Data.h"
#include "platform/core/Value.h"

#include <optional>

namespace platform {

// JSON text decoded into a Value tree: objects become dictionaries, arrays arrays, numbers
// of whole value that fit in 64 bits (3, 3.0, 1e3) Int64, every other number a Double,
// strings strings, true and false Bools, null the null Value.
class Json final {
public:
    // None when the text is no JSON object or array.
    static std::optional<Value> parse(const Data& text);
};

} // namespace platform
