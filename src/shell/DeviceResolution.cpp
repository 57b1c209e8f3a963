/*
 * Turns the backing scale of a window's screen into dots per inch.
 */
#include "shell/DeviceResolution.h"

#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

constexpr double pointsPerInch = 72;

} // namespace

platform::Size deviceResolution(const platform::Window* window) {
    if (!window) return {pointsPerInch, pointsPerInch};
    const platform::Rect frame = window->frame();
    // The centre decides for a window across two screens: x 100 and width 400 look up x 300.
    const auto screen = platform::Screen::containing({frame.x + frame.width / 2, frame.y + frame.height / 2});
    const double scale = screen ? screen->backingScaleFactor : 1;
    return {pointsPerInch * scale, pointsPerInch * scale};
}
