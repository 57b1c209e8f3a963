/*
 * Maps a range of real values onto a QSlider that moves in whole steps. The stored value is the
 * exact one and the control only shows it, rounded to the nearest step. Values set in code are
 * clamped and pushed to the control silently; moves by the user come back through valueChanged,
 * which works out the value from the position and then calls the action.
 */
#include "platform/ui/Slider.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Qt's slider moves in whole steps: the range is cut into this many.
constexpr int steps = 1000;
} // namespace

struct Slider::Parts {
    QSlider* control = nullptr;
};

Slider::Slider(const Rect& frame, double minValue, double maxValue)
    : View(frame), minimum(minValue), maximum(std::max(minValue, maxValue)), value(minValue),
      parts(std::make_unique<Parts>()) {
    auto* control = new QSlider(Qt::Horizontal, widget());
    control->setRange(0, steps);
    control->setSingleStep(steps / 100);
    control->setPageStep(steps / 10);
    control->setGeometry(0, 0, widget()->width(), widget()->height());
    parts->control = control;
    QObject::connect(control, &QSlider::valueChanged, control, [this](int position) { userMoved(position); });
}

Slider::~Slider() {
    QObject::disconnect(parts->control, nullptr, nullptr, nullptr);
}

void Slider::setRange(double minValue, double maxValue) {
    minimum = minValue;
    maximum = std::max(minValue, maxValue);
    // Run even if the value still fits, because the knob moves with the range: 5 sits at step 500
    // in 0 to 10, but at 250 in 0 to 20.
    setDoubleValue(value);
}

void Slider::setDoubleValue(double newValue) {
    // NaN would slip through the clamp, since its comparisons are all false.
    value = std::isnan(newValue) ? minimum : std::clamp(newValue, minimum, maximum);
    showValue();
}

bool Slider::isEnabled() const {
    return parts->control->isEnabled();
}
void Slider::setEnabled(bool enabled) {
    parts->control->setEnabled(enabled);
}

void Slider::frameDidChange() {
    parts->control->setGeometry(0, 0, widget()->width(), widget()->height());
}

void Slider::showValue() {
    const double span = maximum - minimum;
    // Unblocked, setValue would come back through userMoved, send the action and coarsen the
    // value: 0.12345 in 0 to 1 shows at step 123 and would become 0.123.
    const QSignalBlocker quiet(parts->control);
    parts->control->setValue(span > 0 ? int(std::lround((value - minimum) / span * steps)) : 0);
}

void Slider::userMoved(int position) {
    // Position 250 in a range of 10 to 20 gives 12.5.
    value = minimum + (maximum - minimum) * position / steps;
    if (sliderAction) sliderAction(*this);
}

} // namespace platform
