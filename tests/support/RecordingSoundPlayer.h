#pragma once

#include "platform/ui/SoundPlayer.h"

#include <string>
#include <vector>

namespace support {

// Records the names of the sounds played instead of playing them.
class RecordingSoundPlayer final : public platform::SoundPlayer {
public:
    std::vector<std::string> played;
    void play(const std::string& name, const std::string&) override { played.push_back(name); }
};

} // namespace support
