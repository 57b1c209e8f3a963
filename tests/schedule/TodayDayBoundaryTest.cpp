#include "schedule/TodayDayBoundary.h"

#include <gtest/gtest.h>

TEST(TodayDayBoundary, TicksAfterMidnightAndTheDayTheyBelongTo) {
    const DayCode monday = makeDayCode(2024, 3, 4);
    const DayCode tuesday = makeDayCode(2024, 3, 5);
    const DayRange toHalfPastOne{480, 1530};
    const DayRange toTwo{480, 1560};
    const DayRange evening{480, 1200};
    struct Case {
        const char* what;
        int minute;
        DayCode loadedDay;
        DayRange loadedRange;
        std::optional<DayRange> previousRange;
        ScheduleMoment moment;
    };
    for (const Case& c : {
             Case{"0:45, Monday loaded ending at 1:30", 45, monday, toHalfPastOne, {}, {monday, 1485}},
             Case{"1:30 is still Monday's", 90, monday, toHalfPastOne, {}, {monday, 1530}},
             Case{"1:31 is Tuesday's", 91, monday, toHalfPastOne, {}, {tuesday, 91}},
             Case{"Monday without late sessions", 45, monday, evening, {}, {tuesday, 45}},
             Case{"in Tuesday's own range", 600, monday, toHalfPastOne, {}, {tuesday, 600}},
             // Tuesday loaded, its sessions ending at 2:00 the next night: 1:32 stays Tuesday's, where
             // the range of the loaded day used to send it back to Monday and Monday's back again.
             Case{"Tuesday loaded, ending later", 92, tuesday, toTwo, evening, {tuesday, 92}},
             Case{"Tuesday loaded, 0:45", 45, tuesday, toTwo, toHalfPastOne, {tuesday, 45}},
             // Nothing loaded yet (launch or a new rink after midnight): Monday's own range decides.
             Case{"launch at 0:45", 45, 0, {}, toHalfPastOne, {monday, 1485}},
             Case{"launch at 1:45", 105, 0, {}, toHalfPastOne, {tuesday, 105}},
             Case{"launch, Monday without late sessions", 45, 0, {}, evening, {tuesday, 45}},
             Case{"launch, Monday's range unknown", 45, 0, {}, std::nullopt, {tuesday, 45}},
         }) {
        const ScheduleMoment moment =
            scheduleMoment(tuesday, c.minute, c.loadedDay, c.loadedRange, c.previousRange);
        EXPECT_EQ(moment.day, c.moment.day) << c.what;
        EXPECT_EQ(moment.minute, c.moment.minute) << c.what;
    }
}
