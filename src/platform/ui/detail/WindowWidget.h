#pragma once

#include <QWidget>

namespace platform {

class Window;

// The Qt top-level widget behind a window: its close box asks the window to
// perform a close, its activation reorders the window list, its content
// view follows its size, a move or resize from outside goes through the
// window's frame rule, and keys that no view has the focus for go to the window.
class WindowWidget final : public QWidget {
public:
    WindowWidget(Window& owner, Qt::WindowFlags flags);

    // Cleared when the window goes; the widget is then deleted by the event loop.
    Window* owner;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
};

} // namespace platform
