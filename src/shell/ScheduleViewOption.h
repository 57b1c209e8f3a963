#pragma once

#include <cstdint>

// The kind of page a main window's schedule pane shows.
enum class ScheduleViewOption : std::int8_t { weekly, daily };
