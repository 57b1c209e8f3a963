/*
 * Plays a resource through a QSoundEffect made on its first play and kept, by resource path, for
 * later ones; the name serves just the trace line.
 */
#include "platform/ui/EffectSoundPlayer.h"

#include "platform/core/Trace.h"
#include "platform/ui/detail/QtConversions.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

#include <fmt/format.h>

namespace platform {

class EffectSoundPlayer::Effect final : public QSoundEffect {};

EffectSoundPlayer::EffectSoundPlayer() = default;
EffectSoundPlayer::~EffectSoundPlayer() = default;

void EffectSoundPlayer::play(const std::string& name, const std::string& resourcePath) {
    if (QMediaDevices::audioOutputs().isEmpty()) {
        trace(fmt::format("Sound \"{}\" not played: no audio output\n", name));
        return;
    }
    auto& effect = effects[resourcePath];
    if (!effect) {
        effect = std::make_unique<Effect>();
        // The path has to begin with a colon: ":/a.wav" gives "qrc:/a.wav".
        effect->setSource(QUrl(QStringLiteral("qrc") + toQt(resourcePath)));
    }
    effect->play();
}

} // namespace platform
