// glissara-seed-state: writes a first "application-state" that points the application at another
// data server and opens a main window on a rink's weekly schedule with a today window of that rink
// beside it, for a profile of its own (see `usage`).

#include "platform/core/FileManager.h"
#include "platform/core/Value.h"
#include "shell/ApplicationStateFile.h"
#include "shell/ApplicationStateKey.h"
#include "shell/OpenWindow.h"

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

using platform::Value;

namespace {

constexpr const char* usage = "usage: glissara-seed-state STATE_FILE --server-url URL --rink-id ID\n"
                              "  writes STATE_FILE (and its folder) holding the data server's base URL,\n"
                              "  e.g. http://127.0.0.1:8080/glissara, a main window that shows the\n"
                              "  weekly schedule of the rink with that ID and a today window of that rink\n";

// The data model's key of the server URL in the saved state.
constexpr const char* serverURLKey = "glissaraServerURL";
// The main window's settings keys and values: the schedule pane, its weekly view.
constexpr std::int64_t schedulePane = 1;
constexpr std::int64_t weeklyView = 0;
// The today window stands right of the main window's first place (60, 50, 1180 wide), at its own
// layout's size.
constexpr const char* todayWindowFrame = "1256 50 420 760";

std::optional<std::int64_t> parseRinkID(std::string_view text) {
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (error != std::errc() || end != text.data() + text.size() || id <= 0) return std::nullopt;
    return id;
}

} // namespace

int main(int argc, char** argv) {
    const auto rinkID = argc == 6 ? parseRinkID(argv[5]) : std::nullopt;
    if (argc != 6 || std::string_view(argv[2]) != "--server-url" ||
        std::string_view(argv[4]) != "--rink-id" || !rinkID) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::filesystem::path file = argv[1];
    std::string error;
    if (!platform::FileManager::createDirectory(file.parent_path(), &error)) {
        std::fprintf(stderr, "Can not create %s: %s\n", file.parent_path().c_str(), error.c_str());
        return 1;
    }
    const OpenWindow mainWindow{WindowClassName::mainWindow,
                                {{"rinkID", Value::fromInt64(*rinkID)},
                                 {"currentPaneKind", Value::fromInt64(schedulePane)},
                                 {"scheduleViewOption", Value::fromInt64(weeklyView)}}};
    const OpenWindow todayWindow{
        WindowClassName::todayWindow,
        {{"rinkID", Value::fromInt64(*rinkID)}, {"frame", Value::fromString(todayWindowFrame)}}};
    const Value::Dictionary state{
        {serverURLKey, Value::fromString(argv[3])},
        {ApplicationStateKey::openWindows, Value::fromArray(openWindowsState({mainWindow, todayWindow}))},
    };
    const bool written = writeApplicationState(
        file, state, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    return written ? 0 : 1;
}
