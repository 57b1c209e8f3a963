#pragma once

#include "platform/core/Value.h"

// The data model as the launch and the quit use it: it takes its keys from the saved state at
// launch and writes them into the state at quit.
class DataModelStateProtocol {
public:
    virtual ~DataModelStateProtocol() = default;
    virtual void restoreState(const platform::Value::Dictionary& state) = 0;
    virtual void saveState(platform::Value::Dictionary& state) = 0;
};
