#pragma once

#include "platform/core/TimeInterval.h"
#include "platform/core/TimeZone.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace platform {

// Shows a date and time to the second: as text that the user edits, in the system's time zone,
// or as the face of an analogue clock with hour, minute and second hands, which only shows it.
class DatePicker : public View {
public:
    enum class Style { textField, clock };

    explicit DatePicker(const Rect& frame, Style style = Style::textField);
    ~DatePicker() override;

    Style style() const { return pickerStyle; }
    // Whole milliseconds; setting it in code sends no action.
    TimeInterval dateValue() const;
    void setDateValue(TimeInterval date);
    // The zone whose time the clock shows; the user's at first.
    void setTimeZone(const TimeZone& zone);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    // Sent with the picker when the user finishes an edit that changed the date (Return, or the
    // focus leaves), not on every keystroke or step.
    void setAction(std::function<void(DatePicker&)> action) { pickerAction = std::move(action); }

    void frameDidChange() override;
    void drawRect(GraphicsContext& context, const Rect& dirtyRect) override;

private:
    struct Parts;

    Style pickerStyle;
    std::function<void(DatePicker&)> pickerAction;
    std::unique_ptr<Parts> parts;
};

} // namespace platform
