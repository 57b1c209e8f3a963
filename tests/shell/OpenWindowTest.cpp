/*
 * Checks how open windows are turned into the "openWindows" array of a saved state and back.
 * openWindowsState takes windows front to back and returns entries back to front, each with its
 * class name written in. openWindowsInState reads such entries in array order, and the last test
 * chains the two.
 */
#include "shell/OpenWindow.h"

#include <gtest/gtest.h>

#include <ostream>

using platform::Value;

// GoogleTest finds this by argument-dependent lookup, so it can't move into the unnamed namespace
// below. A failed comparison then prints, for example, "MainWindowController with 3 settings".
inline void PrintTo(const OpenWindow& window, std::ostream* out) {
    *out << window.className << " with " << window.settings.size() << " settings";
}

namespace {

Value::Dictionary settings(const char* frame) {
    return {{"frame", Value::fromString(frame)}, {"rinkID", Value::fromInt64(12)}};
}

// The entry is taken by value, so the caller's dictionary stays without the class name.
Value::Dictionary withClass(Value::Dictionary entry, const char* className) {
    entry["className"] = Value::fromString(className);
    return entry;
}

} // namespace

TEST(OpenWindowTest, StateListsMainAndTodayWindowsBackMostFirstWithTheirClassNames) {
    // The log and debug windows are dropped and the other three reversed: front, middle, back
    // becomes back, middle, front.
    const std::vector<OpenWindow> frontToBack{
        {"TodayWindowController", settings("front")}, {"LogWindowController", settings("log")},
        {"MainWindowController", settings("middle")}, {"DebugWindowController", settings("debug")},
        {"TodayWindowController", settings("back")},
    };
    const Value::Array expected{
        Value::fromDictionary(withClass(settings("back"), "TodayWindowController")),
        Value::fromDictionary(withClass(settings("middle"), "MainWindowController")),
        Value::fromDictionary(withClass(settings("front"), "TodayWindowController")),
    };
    EXPECT_EQ(openWindowsState(frontToBack), expected);
    // With no window of a saved class the result is an empty array.
    EXPECT_TRUE(openWindowsState({{"LogWindowController", settings("log")}}).empty());
}

TEST(OpenWindowTest, SavedWindowsReopenInTheirOrderAndEverythingElseIsPassedOver) {
    // The class name stays among the settings when an entry is read, so these dictionaries serve
    // both as input and as expected settings.
    const Value::Dictionary mainEntry = withClass(settings("back"), "MainWindowController");
    const Value::Dictionary todayEntry = withClass(settings("front"), "TodayWindowController");
    struct Case {
        const char* what;
        Value::Dictionary state;
        std::vector<OpenWindow> windows;
    };
    // Bad input is treated in two ways. A dictionary with an unusable class name is skipped alone,
    // and the match is case-sensitive. An entry that is no plain dictionary voids the whole array,
    // even the valid main entry before it.
    const Case cases[] = {
        {"no key", {}, {}},
        {"a main and a today window",
         {{"openWindows",
           Value::fromArray({Value::fromDictionary(mainEntry), Value::fromDictionary(todayEntry)})}},
         {{"MainWindowController", mainEntry}, {"TodayWindowController", todayEntry}}},
        {"entries of another class, without a class name or with a class name of another type",
         {{"openWindows",
           Value::fromArray({Value::fromDictionary(withClass(settings("x"), "LogWindowController")),
                             Value::fromDictionary(settings("damaged")), Value::fromDictionary(todayEntry),
                             Value::fromDictionary({{"className", Value::fromInt64(1)}}),
                             Value::fromDictionary(withClass(settings("y"), "mainwindowcontroller"))})}},
         {{"TodayWindowController", todayEntry}}},
        {"an entry that is no dictionary",
         {{"openWindows",
           Value::fromArray({Value::fromDictionary(mainEntry), Value::fromString("TodayWindowController")})}},
         {}},
        {"an archived object as entry",
         {{"openWindows", Value::fromArray({Value::object("RinkData", mainEntry)})}},
         {}},
        {"a dictionary instead of an array", {{"openWindows", Value::fromDictionary(mainEntry)}}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(openWindowsInState(c.state), c.windows) << c.what;
}

TEST(OpenWindowTest, WindowsSavedAtQuitReopenAsTheyWere) {
    const std::vector<OpenWindow> frontToBack{{"TodayWindowController", settings("front")},
                                              {"MainWindowController", settings("back")}};
    const Value::Dictionary state{{"openWindows", Value::fromArray(openWindowsState(frontToBack))}};
    // The main window was behind the today window, so it comes first. Its settings have gained the
    // class name on the way, which the input lacked.
    EXPECT_EQ(openWindowsInState(state),
              (std::vector<OpenWindow>{
                  {"MainWindowController", withClass(settings("back"), "MainWindowController")},
                  {"TodayWindowController", withClass(settings("front"), "TodayWindowController")}}));
}
