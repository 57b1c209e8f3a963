#pragma once

#include "platform/core/TimeInterval.h"

#include <string>

// One message of a log. A time stamp of 0 marks a message taken over from the older file form.
struct LogMessage {
    platform::TimeInterval timeStamp = 0;
    std::string msg;
    bool operator==(const LogMessage&) const = default;
};
