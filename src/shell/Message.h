#pragma once

#include "platform/ui/TextAttributes.h"

#include <optional>
#include <string>

// One line of a log view or a report: its text and, when it has its own, its text attributes
// (else the view's default ones). An empty text draws nothing.
struct Message {
    std::string text;
    std::optional<platform::TextAttributes> attr;
};
