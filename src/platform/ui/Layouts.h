#pragma once

#include <functional>
#include <string>

namespace platform {

class WindowController;

// The window layouts of the application, by name (e.g. "MainWindow"). A
// layout's builder makes the window and its views, hands the window to the
// controller (setWindow) and fills the controller's outlets. A layout that
// is missing, or that leaves the window or an outlet unset, is a fault of
// the program: it stops with a message naming the layout.
class Layouts final {
public:
    using Builder = std::function<void(WindowController& owner)>;

    static void registerLayout(const std::string& name, Builder builder);
    // Builds the layout for the controller.
    static void load(const std::string& name, WindowController& owner);
    // For builders and controllers: stops the program when the outlet is not connected.
    static void requireOutlet(const std::string& layoutName, const std::string& outletName,
                              const void* outlet);
};

} // namespace platform
