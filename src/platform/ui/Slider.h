#pragma once

#include "platform/ui/View.h"

#include <functional>
#include <memory>

namespace platform {

// A horizontal slider over a range of real values.
class Slider final : public View {
public:
    Slider(const Rect& frame, double minValue, double maxValue);
    ~Slider() override;

    double minValue() const { return minimum; }
    double maxValue() const { return maximum; }
    // Keeps the value inside the new range.
    void setRange(double minValue, double maxValue);
    // Always inside the range; setting it in code sends no action.
    double doubleValue() const { return value; }
    void setDoubleValue(double value);
    bool isEnabled() const;
    void setEnabled(bool enabled);

    // Sent with the slider each time the user moves it, while dragging too.
    void setAction(std::function<void(Slider&)> action) { sliderAction = std::move(action); }

    void frameDidChange() override;

private:
    struct Parts;

    void showValue();
    void userMoved(int position);

    double minimum;
    double maximum;
    double value;
    std::function<void(Slider&)> sliderAction;
    std::unique_ptr<Parts> parts;
};

} // namespace platform
