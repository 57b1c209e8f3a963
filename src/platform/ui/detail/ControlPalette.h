#pragma once

#include "platform/ui/Appearance.h"

#include <QPalette>

namespace platform {

// The palette with which Qt's own controls (buttons, pop-ups, sliders, fields) draw in a
// window of that appearance, made from the system colours of that look.
QPalette controlPalette(Appearance::Name appearance);

} // namespace platform
