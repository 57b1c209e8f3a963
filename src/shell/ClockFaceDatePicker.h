#pragma once

#include "platform/ui/DatePicker.h"
#include "shell/ClockFaceProtocol.h"

// A date picker, text or analogue clock, that the clock keeps showing its time.
class ClockFaceDatePicker final : public platform::DatePicker, public ClockFaceProtocol {
public:
    using platform::DatePicker::DatePicker;
    void setDateValue(platform::TimeInterval date) override { platform::DatePicker::setDateValue(date); }
};
