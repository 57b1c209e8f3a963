#pragma once

#include "platform/ui/Screen.h"

#include <optional>
#include <vector>

// The screen a new kiosk window takes: the right-most free screen, the main screen only when every
// other one is taken (or is the only one); none when every screen is taken.
std::optional<platform::Screen> kioskScreen(const std::vector<platform::Screen>& screens,
                                            const std::optional<platform::Screen>& mainScreen,
                                            const std::vector<platform::Screen>& screensInUse);
