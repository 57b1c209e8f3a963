#pragma once

#include "platform/core/Data.h"
#include "platform/core/Value.h"

namespace platform {

// Writes a Value tree as a keyed archive that KeyedUnarchiver reads back with
// every type intact (integer widths, dates, archived objects).
class KeyedArchiver final {
public:
    // Strings are UTF-8; an invalid sequence is archived as U+FFFD.
    static Data archivedData(const Value& root);
};

} // namespace platform
