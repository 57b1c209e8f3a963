#pragma once

#include "platform/ui/SoundPlayer.h"

#include <map>
#include <memory>

namespace platform {

// Plays sounds on the default audio output, keeping each one loaded once
// played. Without an audio output it stays silent and says so in the trace.
class EffectSoundPlayer final : public SoundPlayer {
public:
    EffectSoundPlayer();
    ~EffectSoundPlayer() override;
    void play(const std::string& name, const std::string& resourcePath) override;

private:
    class Effect;
    std::map<std::string, std::unique_ptr<Effect>> effects;
};

} // namespace platform
