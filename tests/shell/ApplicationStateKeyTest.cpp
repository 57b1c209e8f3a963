/*
 * Takes two settings out of a state dictionary in memory, with no file involved, and checks that a
 * missing key or a value of the wrong type gives the default: an empty dictionary or false. The
 * two lookups run on each state, so a bad value under one key is also seen to leave the other
 * alone.
 */
#include "shell/ApplicationStateKey.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

const Value todaySettings = Value::fromDictionary({{"rinkID", Value::fromInt64(12)}});
const Value mainSettings = Value::fromDictionary({{"fitVertically", Value::fromBool(true)}});

} // namespace

TEST(ApplicationStateKeyTest, EachKeyIsTakenOnlyWithItsTypeAndOtherwisePassedOver) {
    struct Case {
        const char* what;
        Value::Dictionary state;
        Value::Dictionary windowSettings;
        bool kioskMode;
    };
    // Used both as a valid dictionary and as the fields of an archived object, so those two cases
    // differ only in the kind of value.
    const Value::Dictionary bothClasses{{"MainWindowController", mainSettings},
                                        {"TodayWindowController", todaySettings}};
    // One entry that is not a dictionary discards all window settings, the valid entry beside it
    // included. Integer 1 and "YES" are not converted to true.
    const Case cases[] = {
        {"empty state", {}, {}, false},
        {"both keys",
         {{"windowSettings", Value::fromDictionary(bothClasses)}, {"kioskMode", Value::fromBool(true)}},
         bothClasses,
         true},
        {"kiosk mode off", {{"kioskMode", Value::fromBool(false)}}, {}, false},
        {"kiosk mode as an integer", {{"kioskMode", Value::fromInt64(1)}}, {}, false},
        {"kiosk mode as a string", {{"kioskMode", Value::fromString("YES")}}, {}, false},
        {"window settings holding a non-dictionary",
         {{"windowSettings", Value::fromDictionary({{"MainWindowController", mainSettings},
                                                    {"TodayWindowController", Value::fromInt64(3)}})},
          {"kioskMode", Value::fromBool(true)}},
         {},
         true},
        {"window settings as an array", {{"windowSettings", Value::fromArray({mainSettings})}}, {}, false},
        {"window settings as an archived object",
         {{"windowSettings", Value::object("RinkData", bothClasses)}},
         {},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowSettingsInState(c.state), c.windowSettings) << c.what;
        EXPECT_EQ(kioskModeInState(c.state), c.kioskMode) << c.what;
    }
}
