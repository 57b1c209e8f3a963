#pragma once

#include "sync/master/AppVersion.h"

#include <string>

// The bundle's short version text, as the build gives it.
std::string appVersion();
