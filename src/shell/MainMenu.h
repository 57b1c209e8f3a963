#pragma once

#include "platform/ui/Menu.h"

#include <memory>

// The application's main menu, of which every window's menu bar is made. Its items send their
// actions along the responder chain of the window they are chosen in, on to the application's
// delegate.
std::shared_ptr<platform::Menu> makeMainMenu();
