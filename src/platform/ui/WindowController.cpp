/*
 * Loads a window from a named layout the first time window() is called, makes the controller its
 * delegate if it has none, then calls windowDidLoad. The layout hands the window over through
 * setWindow, which also makes the controller its next responder. performClose and close load
 * nothing.
 */
#include "platform/ui/WindowController.h"

#include "platform/ui/Layouts.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

namespace platform {

WindowController::WindowController(std::string layoutName) : layout(std::move(layoutName)) {}

WindowController::~WindowController() {
    if (ownedWindow && ownedWindow->delegate() == this) ownedWindow->setDelegate(nullptr);
}

void WindowController::setWindow(std::unique_ptr<Window> window) {
    ownedWindow = std::move(window);
    if (ownedWindow) ownedWindow->setNextResponder(this);
}

Window* WindowController::window() {
    if (!ownedWindow && !loading) {
        // While the layout is being built, window() returns what setWindow has stored so far
        // instead of loading again.
        loading = true;
        Layouts::load(layout, *this);
        loading = false;
        if (!ownedWindow->delegate()) ownedWindow->setDelegate(this);
        windowDidLoad();
    }
    return ownedWindow.get();
}

void WindowController::showWindow() {
    window()->makeKeyAndOrderFront();
}

void WindowController::performClose() {
    if (ownedWindow) ownedWindow->performClose();
}

void WindowController::close() {
    if (ownedWindow) ownedWindow->close();
}

std::string WindowController::className() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangled name is allocated with malloc; free accepts null, so a failure needs no check.
    std::free(demangled);
    const auto scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

} // namespace platform
