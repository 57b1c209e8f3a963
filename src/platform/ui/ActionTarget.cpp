#include "platform/ui/ActionTarget.h"

#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowDelegate.h"

namespace platform {

ActionTarget::~ActionTarget() = default;

void ActionTarget::addAction(const std::string& action, std::function<void()> run) {
    actions[action] = std::move(run);
}

bool ActionTarget::respondsToAction(const std::string& action) const {
    return actions.count(action) != 0;
}

bool ActionTarget::tryToPerform(const std::string& action) {
    const auto found = actions.find(action);
    if (found == actions.end()) return false;
    // The action may replace the table (or the target) while it runs.
    const std::function<void()> run = found->second;
    run();
    return true;
}

bool ActionTarget::validateMenuItem(MenuItem&) {
    return true;
}

ActionTarget* ActionTarget::targetForAction(const std::string& action, Window* window) {
    const auto handles = [&](ActionTarget* target) { return target && target->respondsToAction(action); };
    if (window) {
        // The first responder (the window itself when no view has the focus) and on along the chain,
        // which passes inserted responders and ends at the window's controller.
        Responder* first = window->firstResponder();
        for (Responder* responder = first ? first : window; responder; responder = responder->nextResponder())
            if (auto* target = dynamic_cast<ActionTarget*>(responder); handles(target)) return target;
        if (auto* target = dynamic_cast<ActionTarget*>(window->delegate()); handles(target)) return target;
    }
    Application* application = Application::shared();
    auto* target = application ? dynamic_cast<ActionTarget*>(application->delegate()) : nullptr;
    return handles(target) ? target : nullptr;
}

} // namespace platform
