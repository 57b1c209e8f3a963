#pragma once

#include "platform/core/Data.h"
#include "platform/core/Value.h"

#include <optional>
#include <set>
#include <string>

namespace platform {

// Reads an archive of KeyedArchiver back into a Value tree. Archived objects
// come back only for the class names the caller allows: the caller builds its
// own types from them; nothing is made from a name found in the archive.
class KeyedUnarchiver final {
public:
    using ClassNames = std::set<std::string, std::less<>>;

    // None for anything that is not a complete archive of this version, and for an
    // archive holding an object of a class not in `allowedClasses`.
    static std::optional<Value> unarchive(const Data& archive, const ClassNames& allowedClasses);
};

} // namespace platform
