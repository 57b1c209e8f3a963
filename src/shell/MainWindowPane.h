#pragma once

#include <cstdint>

// The panes of the main window, in the order of its pane control's segments.
enum class MainWindowPane : std::int8_t { info, schedule, notices, photos, documents };
inline constexpr int mainWindowPaneCount = 5;
