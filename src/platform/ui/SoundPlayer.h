#pragma once

#include <string>

namespace platform {

// Plays sounds by their resource path. The application's player plays them on
// the audio output; tests put in one that records what would play.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void play(const std::string& name, const std::string& resourcePath) = 0;
};

} // namespace platform
