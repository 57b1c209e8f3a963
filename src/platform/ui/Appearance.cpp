/*
 * Decides between light and dark from three sources in order: the scope open on the drawing
 * thread, the choice made for the process, then the brightness of the Qt palette. Each
 * AppearanceScope saves the value it replaces, so nested scopes must end in reverse order.
 */
#include "platform/ui/Appearance.h"

#include "platform/ui/detail/AppearanceScope.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <atomic>
#include <optional>

namespace platform {

namespace {
// A negative value means nothing has been chosen; otherwise it is the enum value as an int.
std::atomic<int> chosen{-1};
// The appearance of the window being drawn, on the thread that draws it.
thread_local std::optional<Appearance::Name> drawing;

Appearance::Name systemAppearance() {
    if (!QGuiApplication::instance()) return Appearance::Name::light;
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightnessF() < 0.5 ? Appearance::Name::dark : Appearance::Name::light;
}
} // namespace

AppearanceScope::AppearanceScope(Appearance::Name name) : previous(drawing) {
    drawing = name;
}

AppearanceScope::~AppearanceScope() {
    drawing = previous;
}

Appearance::Name Appearance::current() {
    if (drawing) return *drawing;
    const int value = chosen.load();
    return value < 0 ? systemAppearance() : Name(value);
}

void Appearance::setCurrent(Name name) {
    chosen.store(int(name));
    // The choice is already stored here, so it holds even in a process without widgets to redraw.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* window : QApplication::topLevelWidgets())
        window->update();
}

} // namespace platform
