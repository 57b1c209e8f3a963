#pragma once

#include "platform/ui/Responder.h"

#include <QWidget>

namespace platform {

class View;

// The Qt widget behind a view: paints through the view's drawRect and sends
// mouse, key and scroll events along the responder chain from the view.
class ViewWidget final : public QWidget {
public:
    explicit ViewWidget(View& owner);

    // Cleared when the view goes; the widget is then deleted by the event loop.
    View* owner;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void deliver(Responder::Handler handler, const Event& event, QEvent* qtEvent);

    // Of the press under way: 2 from a double click until its release.
    int clickCount = 1;
};

} // namespace platform
