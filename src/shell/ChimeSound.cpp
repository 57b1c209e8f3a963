/*
 * Looks the sound up on the first call and keeps it in a static, so the returned reference stays
 * valid afterwards.
 */
#include "shell/ChimeSound.h"

#include <cstdio>
#include <cstdlib>

const platform::Sound& chimeSound() {
    static const std::shared_ptr<platform::Sound> sound = [] {
        auto found = platform::Sound::named("RuzorOzoze");
        if (!found) {
            std::fputs("The sound \"RuzorOzoze\" is missing from the application's resources.\n", stderr);
            std::abort();
        }
        return found;
    }();
    return *sound;
}
