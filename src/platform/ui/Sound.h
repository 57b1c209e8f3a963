#pragma once

#include "platform/ui/SoundPlayer.h"

#include <memory>
#include <string>

namespace platform {

// A sound of the application's resources (a WAV under "sounds/"), played
// without waiting through the process's sound player.
class Sound final {
public:
    // The sound of that name; none when the resources hold no such sound.
    static std::shared_ptr<Sound> named(const std::string& name);

    // Replaces the process's player (tests); none restores the audio output.
    static void setPlayer(std::shared_ptr<SoundPlayer> player);

    const std::string& name() const { return soundName; }
    void play() const;

private:
    Sound(std::string name, std::string resourcePath)
        : soundName(std::move(name)), path(std::move(resourcePath)) {}

    std::string soundName;
    std::string path;
};

} // namespace platform
