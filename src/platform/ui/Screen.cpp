#include "platform/ui/Screen.h"

#include "platform/ui/detail/QtConversions.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

std::vector<Screen> Screen::screens() {
    std::vector<Screen> result;
    QScreen* primary = QGuiApplication::primaryScreen();
    if (primary)
        result.push_back({fromQt(QRectF(primary->geometry())), fromQt(QRectF(primary->availableGeometry()))});
    for (QScreen* screen : QGuiApplication::screens())
        if (screen != primary)
            result.push_back(
                {fromQt(QRectF(screen->geometry())), fromQt(QRectF(screen->availableGeometry()))});
    return result;
}

std::optional<Screen> Screen::containing(Point point) {
    const std::vector<Screen> all = screens();
    if (all.empty()) return std::nullopt;
    for (const Screen& screen : all)
        if (screen.frame.contains(point)) return screen;
    return all.front();
}

} // namespace platform
