#include "platform/ui/TextField.h"
#include "platform/ui/detail/ViewWidget.h"

#include "platform/core/NotificationCenter.h"
#include "platform/ui/detail/QtConversions.h"

#include <QLineEdit>

namespace platform {

struct TextField::Parts {
    QLineEdit* control = nullptr;
    // The text when the last edit ended or the text was set: an edit that changed nothing
    // ends without an action unless the user pressed Return.
    QString committed;
};

TextField::TextField(const Rect& frame) : View(frame), parts(std::make_unique<Parts>()) {
    auto* control = new QLineEdit(widget());
    control->setGeometry(0, 0, widget()->width(), widget()->height());
    parts->control = control;
    // The field takes the focus when its view is made first responder.
    setAcceptsFirstResponder(true);
    widget()->setFocusProxy(control);
    QObject::connect(control, &QLineEdit::textEdited, control,
                     [this] { NotificationCenter::defaultCenter().post(textDidChangeNotification, this); });
    QObject::connect(control, &QLineEdit::returnPressed, control, [this] { endEdit(true); });
    QObject::connect(control, &QLineEdit::editingFinished, control, [this] { endEdit(false); });
}

TextField::~TextField() {
    QObject::disconnect(parts->control, nullptr, nullptr, nullptr);
}

std::string TextField::stringValue() const {
    return fromQt(parts->control->text());
}

void TextField::setStringValue(const std::string& text) {
    parts->committed = toQt(text);
    parts->control->setText(parts->committed);
}

void TextField::setFont(const Font& font) {
    parts->control->setFont(toQt(font));
}

bool TextField::isEnabled() const {
    return parts->control->isEnabled();
}
void TextField::setEnabled(bool enabled) {
    parts->control->setEnabled(enabled);
}

void TextField::endEdit(bool returnPressed) {
    const QString text = parts->control->text();
    if (!returnPressed && text == parts->committed) return;
    parts->committed = text;
    if (fieldAction) fieldAction(*this);
}

void TextField::frameDidChange() {
    parts->control->setGeometry(0, 0, widget()->width(), widget()->height());
}

} // namespace platform
