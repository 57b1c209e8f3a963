/*
 * Looks sounds up in the Qt resources and plays them through one player shared by the process,
 * made at the first play if none is set. The lock covers only the pointer: each play holds its own
 * reference, so a player replaced meanwhile lives until that call returns.
 */
#include "platform/ui/Sound.h"

#include "platform/ui/EffectSoundPlayer.h"
#include "platform/ui/detail/QtConversions.h"

#include <QCoreApplication>
#include <QFile>

#include <mutex>

namespace platform {

namespace {
std::mutex playerLock;
std::shared_ptr<SoundPlayer> currentPlayer;

void releasePlayer() {
    std::lock_guard guard(playerLock);
    currentPlayer.reset();
}

std::shared_ptr<SoundPlayer> player() {
    std::lock_guard guard(playerLock);
    if (!currentPlayer) {
        currentPlayer = std::make_shared<EffectSoundPlayer>();
        // Its sound effects must go while the Qt application still exists.
        qAddPostRoutine(releasePlayer);
    }
    return currentPlayer;
}
} // namespace

std::shared_ptr<Sound> Sound::named(const std::string& name) {
    const std::string path = ":/sounds/" + name + ".wav";
    // The name must be a plain file name: a slash would reach into other resource folders.
    if (name.empty() || name.find('/') != std::string::npos || !QFile::exists(toQt(path))) return nullptr;
    return std::shared_ptr<Sound>(new Sound(name, path));
}

void Sound::setPlayer(std::shared_ptr<SoundPlayer> replacement) {
    std::lock_guard guard(playerLock);
    currentPlayer = std::move(replacement);
}

void Sound::play() const {
    player()->play(soundName, path);
}

} // namespace platform
