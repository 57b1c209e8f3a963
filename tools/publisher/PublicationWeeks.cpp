/*
 * Counts days and weeks from the publication day; a negative offset is passed to subtractDays as a
 * positive count, widened before multiplying by 7.
 */
#include "publisher/PublicationWeeks.h"

DayCode PublicationWeeks::week(int offset) const {
    const DayCode thisWeek = weekStart(publicationDay);
    return offset < 0 ? subtractDays(thisWeek, -std::int64_t(offset) * 7)
                      : addDays(thisWeek, std::int64_t(offset) * 7);
}

DayCode PublicationWeeks::day(int offset) const {
    return offset < 0 ? subtractDays(publicationDay, -std::int64_t(offset)) : addDays(publicationDay, offset);
}
