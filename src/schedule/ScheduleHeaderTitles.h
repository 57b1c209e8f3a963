#pragma once

#include "platform/ui/Rect.h"
#include "sync/dates/DayCode.h"

#include <string>
#include <vector>

// The titles of the schedule header's columns and where they stand.

// The seven day titles of the week from `sunday`: "Today" for the machine's day `today`, else the
// short weekday with month and day ("Mon 5/4").
std::vector<std::string> weeklyHeaderTitles(DayCode sunday, DayCode today);

// Weekly titles take the small type in columns narrower than 70 points.
bool usesSmallWeeklyTitles(double columnWidth);

// Title i of columns that start at x0 and are cw wide: 2 points below the top, 15 high.
platform::Rect headerTitleRect(double x0, double cw, int i);
