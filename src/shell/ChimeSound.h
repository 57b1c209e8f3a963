#pragma once

#include "platform/ui/Sound.h"

// The chime of the today windows, the sound "RuzorOzoze" of the application's resources. The
// application cannot run without it: a build that lacks it stops at its first use.
const platform::Sound& chimeSound();
