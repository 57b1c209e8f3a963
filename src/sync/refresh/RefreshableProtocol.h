#pragma once

#include "platform/core/TimeInterval.h"
#include "sync/records/ValueTypes.h"

#include <optional>
#include <string>

// What a refresh-status popover asks of a data source.
class RefreshableProtocol {
public:
    virtual ~RefreshableProtocol() = default;
    virtual std::string name() const = 0;
    // When the last refresh ended without error; none before the first.
    virtual std::optional<platform::TimeInterval> lastRefreshTimeStamp() const = 0;
    virtual bool refreshInProgress() const = 0;
    // Seconds until the refresh timer fires; -1 when none is set.
    virtual double secondsToNextRefresh() const = 0;
    virtual ErrorCode errorCode() const = 0;
    virtual std::string errorLog() const = 0;
    // Stops the refresh timer and starts a refresh now.
    virtual void refreshNow() = 0;
};
