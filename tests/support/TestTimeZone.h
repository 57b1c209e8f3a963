#pragma once

#include <cstdlib>
#include <ctime>

// Tests compute days and texts in a known zone whatever the machine's: UTC, or the zone named by
// GLISSARA_TEST_TIME_ZONE for a run under a second one. Include from each test main only, and
// call before anything asks for the time zone.
inline void setTestTimeZone() {
    const char* zone = std::getenv("GLISSARA_TEST_TIME_ZONE");
    setenv("TZ", zone && *zone ? zone : "UTC", 1);
    tzset();
}
