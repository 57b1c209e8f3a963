/*
 * Draws the popup's background and border and tells its Popover when it hides. An outside click,
 * which Qt handles for popup windows, and Escape both end in hideEvent.
 */
#include "platform/ui/detail/PopoverWidget.h"

#include "platform/ui/Color.h"
#include "platform/ui/Popover.h"
#include "platform/ui/detail/AppearanceScope.h"
#include "platform/ui/detail/QtConversions.h"

#include <QKeyEvent>
#include <QPainter>

namespace platform {

PopoverWidget::PopoverWidget(Popover& owner) : QWidget(nullptr, Qt::Popup), owner(&owner) {
    // Qt would hand the closing click on to the widget under it.
    setAttribute(Qt::WA_NoMouseReplay);
}

void PopoverWidget::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // The owner is null once the Popover is being destroyed.
    if (owner) owner->widgetDidHide();
}

void PopoverWidget::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) return QWidget::keyPressEvent(event);
    event->accept();
    close();
}

void PopoverWidget::paintEvent(QPaintEvent*) {
    // Must precede the colour conversions, which resolve against the current appearance.
    const AppearanceScope appearance(owner ? owner->effectiveAppearance() : Appearance::current());
    QPainter painter(this);
    painter.fillRect(rect(), toQt(Color::windowBackgroundColor()));
    painter.setPen(toQt(Color::gridColor()));
    // A one-pixel outline covers width + 1 columns, so a 200-pixel widget needs 199.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace platform
