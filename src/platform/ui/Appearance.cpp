#include "platform/ui/Appearance.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <atomic>
#include <optional>

namespace platform {

namespace {
std::atomic<int> chosen{-1};

Appearance::Name systemAppearance() {
    if (!QGuiApplication::instance()) return Appearance::Name::light;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightnessF() < 0.5 ? Appearance::Name::dark : Appearance::Name::light;
}
} // namespace

Appearance::Name Appearance::current() {
    const int value = chosen.load();
    return value < 0 ? systemAppearance() : Name(value);
}

void Appearance::setCurrent(Name name) {
    chosen.store(int(name));
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* window : QApplication::topLevelWidgets())
        window->update();
}

} // namespace platform
