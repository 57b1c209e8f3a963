#pragma once

#include "sync/dates/DayCode.h"

// The days a publication refers to: its own day and the weeks around that day's week.
struct PublicationWeeks {
    DayCode publicationDay = 0;
    int weeksBefore = 0;
    int weeksAfter = 0;

    // The Sunday `offset` weeks after the publication week (before it when negative).
    DayCode week(int offset) const;
    // `offset` days after the publication day.
    DayCode day(int offset) const;
    DayCode firstWeek() const { return week(-weeksBefore); }
    DayCode lastWeek() const { return week(weeksAfter); }
};
