/*
 * Places a Qt push button, radio button or check box inside a view and turns its signals into one
 * action. Normally the action is sent from clicked(); with a positive periodic interval it is sent
 * from pressed() and then by a timer, which released() drops, while clicked() does nothing. Title
 * and repeat settings are kept beside the control in Parts, and frameDidChange keeps the control
 * as large as the view's widget.
 */
#include "platform/ui/Button.h"
#include "platform/ui/detail/ViewWidget.h"

#include "platform/core/Clock.h"
#include "platform/core/Timer.h"
#include "platform/core/detail/ImageImpl.h"
#include "platform/ui/detail/QtConversions.h"

#include <QCheckBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include <cmath>

namespace platform {

namespace {

// A click anywhere in the frame counts, not only on the indicator and the title.
template <typename Base> class WholeFrameButton final : public Base {
public:
    using Base::Base;

protected:
    bool hitButton(const QPoint& position) const override { return this->rect().contains(position); }
};

} // namespace

struct Button::Parts {
    // Belongs to the view's widget as its Qt child, so Parts does not delete it.
    QAbstractButton* control = nullptr;
    // Kept apart from the control's text, which is empty while only the image shows.
    std::string title;
    // Both set: the button acts on the press and repeats while held.
    TimeInterval periodicDelay = 0;
    // Zero or less means the button does not repeat, whatever the delay.
    TimeInterval periodicInterval = 0;
    std::unique_ptr<Timer> repeat;

    bool repeats() const { return periodicInterval > 0; }
};

Button::Button(const Rect& frame, const std::string& title, Type type)
    : View(frame), buttonType(type), parts(std::make_unique<Parts>()) {
    parts->title = title;
    QAbstractButton* control = nullptr;
    switch (type) {
    case Type::radio: {
        auto* radio = new WholeFrameButton<QRadioButton>(toQt(title), widget());
        // The group is the superview's radio buttons, which Qt would not see as siblings.
        radio->setAutoExclusive(false);
        control = radio;
        break;
    }
    case Type::checkBox:
        control = new WholeFrameButton<QCheckBox>(toQt(title), widget());
        break;
    case Type::push:
        control = new QPushButton(toQt(title), widget());
        break;
    }
    parts->control = control;
    control->setGeometry(0, 0, widget()->width(), widget()->height());
    QObject::connect(control, &QAbstractButton::clicked, control, [this] { clicked(); });
    QObject::connect(control, &QAbstractButton::pressed, control, [this] { pressed(); });
    QObject::connect(control, &QAbstractButton::released, control, [this] { released(); });
}

Button::~Button() {
    // The signal handlers capture this button, so they are cut before its members go.
    QObject::disconnect(parts->control, nullptr, nullptr, nullptr);
}

std::string Button::title() const {
    return parts->title;
}
void Button::setTitle(const std::string& title) {
    parts->title = title;
    // In image-only mode the title is just remembered; setImagePosition shows it once the mode
    // changes.
    if (position != ImagePosition::imageOnly) parts->control->setText(toQt(title));
}

void Button::setFont(const Font& font) {
    parts->control->setFont(toQt(font));
}

bool Button::state() const {
    return parts->control->isChecked();
}
// Switches only this button, without sending the action or touching the other radio buttons of its
// group.
void Button::setState(bool on) {
    if (buttonType != Type::push) parts->control->setChecked(on);
}

bool Button::isEnabled() const {
    return parts->control->isEnabled();
}
void Button::setEnabled(bool enabled) {
    parts->control->setEnabled(enabled);
}

void Button::setImage(std::shared_ptr<const Image> image) {
    buttonImage = std::move(image);
    QAbstractButton& control = *parts->control;
    if (!buttonImage || !buttonImage->isValid()) {
        control.setIcon(QIcon());
        return;
    }
    control.setIcon(QIcon(QPixmap::fromImage(buttonImage->impl().image)));
    // Without this Qt would fit the icon to the style's default size; a 32 by 16 pixel image is
    // given 32 by 16 points.
    control.setIconSize(QSize(buttonImage->pixelWidth(), buttonImage->pixelHeight()));
}

void Button::setImagePosition(ImagePosition newPosition) {
    position = newPosition;
    QAbstractButton& control = *parts->control;
    // Qt puts the icon on the side where the text starts.
    control.setLayoutDirection(position == ImagePosition::imageRight ? Qt::RightToLeft : Qt::LeftToRight);
    control.setText(position == ImagePosition::imageOnly ? QString() : toQt(parts->title));
}

Size Button::intrinsicContentSize() const {
    const QSize hint = parts->control->sizeHint();
    return {double(hint.width()), double(hint.height())};
}

void Button::sizeToFit() {
    setFrameSize(intrinsicContentSize());
}

void Button::setPeriodicDelay(TimeInterval delay, TimeInterval interval) {
    parts->periodicDelay = delay;
    parts->periodicInterval = interval;
}

Timer* Button::periodicTimer() const {
    return parts->repeat.get();
}

void Button::performClick() {
    // Qt's click toggles a check box, sends the press, release and click, and does nothing while disabled.
    parts->control->click();
}

void Button::frameDidChange() {
    parts->control->setGeometry(0, 0, widget()->width(), widget()->height());
}

void Button::pressed() {
    if (!parts->repeats()) return;
    // The action may take the button away.
    const std::weak_ptr<View> self = weak_from_this();
    sendAction();
    // Expiry is tested first, because `parts` is gone with the button. The action may also run an
    // event loop in which the mouse is let go: released() has then already run, and a timer
    // started now would have nothing to stop it.
    if (self.expired() || !parts->control->isDown()) return;
    // The button owns the timer, so the captured pointer does not outlive it through a running
    // repeat.
    parts->repeat = Timer::scheduleAt(Clock::now() + parts->periodicDelay, parts->periodicInterval, true,
                                      [this](Timer&) { sendAction(); });
}

void Button::released() {
    parts->repeat.reset();
}

void Button::clicked() {
    if (parts->repeats()) return;
    if (buttonType == Type::radio) {
        // With auto-exclusion off, Qt toggles a radio button on each click, so clicking one that
        // is on has just switched it off; this turns it back on.
        setState(true);
        // Only direct subviews of the same superview count as the group. Without a superview the
        // button just switches itself on.
        if (View* group = superview())
            for (const auto& sibling : group->subviews()) {
                auto* other = dynamic_cast<Button*>(sibling.get());
                if (other && other != this && other->buttonType == Type::radio) other->setState(false);
            }
    }
    // Sent last, so the action sees the whole group in its new state.
    sendAction();
}

void Button::sendAction() {
    if (buttonAction) buttonAction(*this);
}

} // namespace platform
