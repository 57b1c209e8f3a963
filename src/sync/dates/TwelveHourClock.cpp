/*
 * Hours 0 and 12 both show as 12, and pm starts at 12.
 */
#include "sync/dates/TwelveHourClock.h"

TwelveHourClock twelveHourClock(int hour) {
    const long shown = hour % 12 == 0 ? 12 : hour % 12;
    return {shown, hour >= 12 ? "pm" : "am"};
}
