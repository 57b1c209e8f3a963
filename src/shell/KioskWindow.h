#pragma once

#include "platform/core/InstanceCounted.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

#include <optional>
#include <vector>

// The today window's window. Made while kiosk mode is on, it takes a free screen (see
// kioskScreen), shows no frame and no menu bar (the menus' key equivalents still work) and stays
// on that screen's frame however it is moved or resized; it holds the screen until it closes.
// Made while kiosk mode is off, or with every screen taken, it is an ordinary window.
class KioskWindow final : public platform::Window, platform::InstanceCounted<KioskWindow> {
public:
    explicit KioskWindow(const platform::Rect& frame);
    ~KioskWindow() override;

    // None for an ordinary window.
    const std::optional<platform::Screen>& kioskScreen() const { return screen; }
    bool isClosing() const { return closing; }
    // The first close gives the screen back; later ones do nothing.
    void close() override;

    // The screens of the open kiosk windows, in the order they were taken.
    static const std::vector<platform::Screen>& screensInUse();

protected:
    platform::Rect constrainFrame(const platform::Rect& frame) const override;

private:
    struct Placement {
        platform::Rect frame;
        platform::WindowStyle style;
        std::optional<platform::Screen> screen;
    };
    static Placement place(const platform::Rect& frame);
    explicit KioskWindow(const Placement& placement);
    void releaseScreen();

    bool closing = false;
    std::optional<platform::Screen> screen;
};
