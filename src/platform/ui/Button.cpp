#include "platform/ui/Button.h"

#include "platform/ui/detail/QtConversions.h"
#include "platform/ui/detail/ViewWidget.h"

#include <QPushButton>
#include <QRadioButton>

namespace platform {

struct Button::Impl {
    QAbstractButton* control = nullptr;
};

Button::Button(const Rect& frame, const std::string& title, Type type)
    : View(frame), buttonType(type), impl(std::make_unique<Impl>()) {
    if (type == Type::radio) {
        auto* radio = new QRadioButton(toQt(title), widget());
        // The group is the superview's radio buttons, which Qt would not see as siblings.
        radio->setAutoExclusive(false);
        impl->control = radio;
    } else {
        impl->control = new QPushButton(toQt(title), widget());
    }
    impl->control->setGeometry(0, 0, widget()->width(), widget()->height());
    QObject::connect(impl->control, &QAbstractButton::clicked, impl->control, [this] { clicked(); });
}

Button::~Button() {
    QObject::disconnect(impl->control, nullptr, nullptr, nullptr);
}

std::string Button::title() const {
    return fromQt(impl->control->text());
}
void Button::setTitle(const std::string& title) {
    impl->control->setText(toQt(title));
}

bool Button::state() const {
    return impl->control->isChecked();
}
void Button::setState(bool on) {
    if (buttonType == Type::radio) impl->control->setChecked(on);
}

bool Button::isEnabled() const {
    return impl->control->isEnabled();
}
void Button::setEnabled(bool enabled) {
    impl->control->setEnabled(enabled);
}

void Button::frameDidChange() {
    impl->control->setGeometry(0, 0, widget()->width(), widget()->height());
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
