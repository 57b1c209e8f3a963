#pragma once

// A window that takes part in the chime: of all windows, front to back, the first whose chime is
// on plays it.
class ChimeWindowProtocol {
public:
    virtual ~ChimeWindowProtocol() = default;

    virtual bool chimeIsOn() const = 0;
};
