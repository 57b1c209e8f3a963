#pragma once

#include <QWidget>

namespace platform {

class Popover;

// The Qt popup behind a popover: it swallows the click that closes it,
// closes on Escape and tells its popover when it hides.
class PopoverWidget final : public QWidget {
public:
    explicit PopoverWidget(Popover& owner);

    // Cleared when the popover goes; the widget is then deleted by the event loop.
    Popover* owner;

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace platform
