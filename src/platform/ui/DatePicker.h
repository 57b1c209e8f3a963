#pragma once

#include "platform/core/TimeInterval.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace platform {

// Shows and edits a date and time to the second, in the system's time zone.
class DatePicker : public View {
public:
    explicit DatePicker(const Rect& frame);
    ~DatePicker() override;

    // Whole milliseconds; setting it in code sends no action.
    TimeInterval dateValue() const;
    void setDateValue(TimeInterval date);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    // Sent with the picker after each edit by the user.
    void setAction(std::function<void(DatePicker&)> action) { pickerAction = std::move(action); }

    void frameDidChange() override;

private:
    std::function<void(DatePicker&)> pickerAction;
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace platform
