/*
 * Describes the available screens and picks the one for a point or for the main window. Every
 * query goes through screens, so a list given to setScreens replaces Qt's for all of them.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/QtConversions.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

namespace {

// No value means Qt's screens are used; an empty list counts as having no screens.
std::optional<std::vector<Screen>>& injected() {
    static std::optional<std::vector<Screen>> screens;
    return screens;
}

Screen described(const QScreen& screen) {
    return {fromQt(QRectF(screen.geometry())), fromQt(QRectF(screen.availableGeometry())),
            fromQt(screen.name()) + "/" + fromQt(screen.serialNumber()), screen.devicePixelRatio()};
}

} // namespace

std::vector<Screen> Screen::screens() {
    if (injected()) return *injected();
    std::vector<Screen> result;
    QScreen* primary = QGuiApplication::primaryScreen();
    // The primary screen goes first because containing and mainScreen fall back to the front of
    // the list.
    if (primary) result.push_back(described(*primary));
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary) result.push_back(described(*screen));
    return result;
}

std::optional<Screen> Screen::containing(Point point) {
    const std::vector<Screen> all = screens();
    if (all.empty()) return std::nullopt;
    // Right and bottom edges are outside a frame, so with screens meeting at x = 1920 that point
    // belongs to the right one.
    for (const Screen& screen : all)
        if (screen.frame.contains(point)) return screen;
    return all.front();
}

std::optional<Screen> Screen::mainScreen() {
    const Window* main = Application::mainWindow();
    if (!main) {
        const std::vector<Screen> all = screens();
        if (all.empty()) return std::nullopt;
        return all.front();
    }
    // The window's centre decides: one spanning 1800 to 2200 over a border at 1920 has its centre
    // at 2000, on the right screen.
    const Rect frame = main->frame();
    return containing({frame.x + frame.width / 2, frame.y + frame.height / 2});
}

void Screen::setScreens(std::optional<std::vector<Screen>> screens) {
    injected() = std::move(screens);
}

} // namespace platform
