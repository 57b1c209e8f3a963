#include "platform/ui/Button.h"

#include "platform/ui/QtConversions.h"

#include <QPushButton>
#include <QRadioButton>

namespace platform {

Button::Button(const Rect& frame, const std::string& title, Type type) : View(frame), buttonType(type) {
    if (type == Type::radio) {
        auto* radio = new QRadioButton(toQt(title), widget());
        // The group is the superview's radio buttons, which Qt would not see as siblings.
        radio->setAutoExclusive(false);
        control = radio;
    } else {
        control = new QPushButton(toQt(title), widget());
    }
    control->setGeometry(0, 0, widget()->width(), widget()->height());
    QObject::connect(control, &QAbstractButton::clicked, control, [this] { clicked(); });
}

Button::~Button() {
    QObject::disconnect(control, nullptr, nullptr, nullptr);
}

std::string Button::title() const {
    return fromQt(control->text());
}
void Button::setTitle(const std::string& title) {
    control->setText(toQt(title));
}

bool Button::state() const {
    return control->isChecked();
}
void Button::setState(bool on) {
    if (buttonType == Type::radio) control->setChecked(on);
}

bool Button::isEnabled() const {
    return control->isEnabled();
}
void Button::setEnabled(bool enabled) {
    control->setEnabled(enabled);
}

void Button::frameDidChange() {
    control->setGeometry(0, 0, widget()->width(), widget()->height());
}

void Button::clicked() {
    if (buttonType == Type::radio) {
        setState(true);
        if (View* group = superview())
            for (const auto& sibling : group->subviews()) {
                auto* other = dynamic_cast<Button*>(sibling.get());
                if (other && other != this && other->buttonType == Type::radio) other->setState(false);
            }
    }
    if (buttonAction) buttonAction(*this);
}

} // namespace platform
