#pragma once

#include "sync/AppVersion.h"

#include <string>

// The bundle's short version text, as the build gives it.
std::string appVersion();
