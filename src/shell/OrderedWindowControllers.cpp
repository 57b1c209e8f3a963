/*
 * Walks the application's ordered windows and collects their delegates, leaving out a window whose
 * delegate is null or not a WindowController.
 */
#include "shell/OrderedWindowControllers.h"

#include "platform/ui/Application.h"

std::vector<platform::WindowController*> orderedWindowControllers() {
    std::vector<platform::WindowController*> result;
    for (platform::Window* window : platform::Application::orderedWindows())
        if (auto* controller = dynamic_cast<platform::WindowController*>(window->delegate()))
            result.push_back(controller);
    return result;
}
