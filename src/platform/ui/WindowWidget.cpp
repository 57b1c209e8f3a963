#include "platform/ui/detail/WindowWidget.h"

#include "platform/ui/Color.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowOrder.h"
#include "platform/ui/detail/AppearanceScope.h"
#include "platform/ui/detail/EventConversions.h"
#include "platform/ui/detail/QtConversions.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

namespace platform {

WindowWidget::WindowWidget(Window& owner, Qt::WindowFlags flags) : QWidget(nullptr, flags), owner(&owner) {
    // Focus that leaves with the window's activation stays the window's; only moves inside it count.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (this->owner && now && now->window() == this) this->owner->focusDidMove();
    });
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // The window closes itself (or not) the way its delegate decides.
    event->ignore();
    if (owner) owner->performClose();
}

void WindowWidget::resizeEvent(QResizeEvent*) {
    if (!owner) return;
    owner->contentAreaDidResize();
    owner->frameDidChange();
}

void WindowWidget::moveEvent(QMoveEvent*) {
    if (owner) owner->frameDidChange();
}

void WindowWidget::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange && owner && isActiveWindow() && isVisible())
        WindowOrder::orderFront(*owner);
    QWidget::changeEvent(event);
}

void WindowWidget::paintEvent(QPaintEvent*) {
    if (!owner) return;
    const AppearanceScope appearance(owner->effectiveAppearance());
    QPainter painter(this);
    painter.fillRect(rect(), toQt(Color::windowBackgroundColor()));
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (owner && !isModifierKey(*event)) owner->sendAlongChain(&Responder::keyDown, keyEvent(*event));
}

bool WindowWidget::focusNextPrevChild(bool) {
    // The window's own key-view loop moves the focus (see ViewWidget).
    return false;
}

} // namespace platform
