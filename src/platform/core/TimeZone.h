#pragma once

#include "platform/core/TimeInterval.h"

#include <string>

namespace platform {

// A time zone by IANA name; the default is the user's (tests set it).
class TimeZone final {
public:
    explicit TimeZone(std::string ianaName);
    static TimeZone defaultZone();
    // Replaces the user's zone for the whole process (tests); "" restores it.
    static void setDefaultZone(const std::string& ianaName);

    const std::string& name() const { return ianaName; }
    bool isValid() const;
    // The zone's short name at that moment (EST, EDT); empty when it has none.
    std::string abbreviation(TimeInterval at) const;

private:
    std::string ianaName;
};

} // namespace platform
