#pragma once

#include "platform/ui/WindowController.h"

#include <vector>

// The controllers of the windows on screen, front to back.
std::vector<platform::WindowController*> orderedWindowControllers();
