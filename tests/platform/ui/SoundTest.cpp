/*
 * Checks that sounds are found by name among the program's resources and played through a
 * replaceable player, that the wave files have the expected format and length, and that a missing
 * audio output is reported instead of failing.
 */
#include "platform/ui/Sound.h"

#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

// Notes the names instead of making any noise, so the first test needs no audio device.
class RecordingPlayer final : public SoundPlayer {
public:
    std::vector<std::string> played;
    void play(const std::string& name, const std::string&) override { played.push_back(name); }
};

// Copies the bytes because the offset need not be aligned for T. They are taken in the machine's
// own order, which agrees with the little-endian fields of a WAV file on a little-endian machine.
// The caller must make sure that the data is long enough.
template <typename T> T little(const QByteArray& bytes, int offset) {
    T value;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}

} // namespace

TEST(SoundTest, SoundsOfTheResourcesPlayThroughTheProcesssPlayer) {
    auto player = std::make_shared<RecordingPlayer>();
    Sound::setPlayer(player);
    const std::shared_ptr<Sound> chime = Sound::named("RuzorOzoze");
    ASSERT_NE(chime, nullptr);
    chime->play();
    chime->play();
    // The player is static state, so it is taken out again before later tests play anything.
    Sound::setPlayer(nullptr);
    EXPECT_EQ(player->played, (std::vector<std::string>{"RuzorOzoze", "RuzorOzoze"}));
}

TEST(SoundTest, OnlySoundsOfTheResourcesExist) {
    // A name is not a path: even one that leads to an existing sound through a folder finds
    // nothing.
    for (const char* name : {"Missing", "", "../sounds/RuzorOzoze", "sounds/RuzorOzoze"})
        EXPECT_EQ(Sound::named(name), nullptr) << name;
}

TEST(SoundTest, TheSoundsAreShortSixteenBitMonoWaves) {
    struct Case {
        const char* name;
        double shortest;
        double longest;
    };
    for (const Case& c : {Case{"RuzorOzoze", 0.3, 1.5}, Case{"Tink", 0.05, 0.5}}) {
        SCOPED_TRACE(c.name);
        EXPECT_NE(Sound::named(c.name), nullptr);
        QFile file(QString(":/sounds/%1.wav").arg(c.name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The fields read below end at byte 44, so this check must come before them.
        ASSERT_GT(bytes.size(), 44);
        EXPECT_EQ(bytes.mid(0, 4), "RIFF");
        EXPECT_EQ(bytes.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(little<std::uint16_t>(bytes, 20), 1); // PCM
        EXPECT_EQ(little<std::uint16_t>(bytes, 22), 1); // mono
        EXPECT_EQ(little<std::uint32_t>(bytes, 24), 44100u);
        EXPECT_EQ(little<std::uint16_t>(bytes, 34), 16);
        // The length of the data in bytes, divided by 44100 samples of two bytes each; 44100 bytes
        // would last half a second. The offset holds for a header whose data chunk follows
        // directly after a 16-byte format chunk.
        const double seconds = little<std::uint32_t>(bytes, 40) / (44100.0 * 2);
        EXPECT_GT(seconds, c.shortest);
        EXPECT_LT(seconds, c.longest);
    }
}

TEST(SoundTest, WithoutAnAudioOutputTheChimeIsSilentAndTraced) {
    // The message appears only on a machine without an output, so elsewhere the test is skipped.
    if (!QMediaDevices::audioOutputs().isEmpty()) GTEST_SKIP() << "this machine has an audio output";
    testing::internal::CaptureStdout();
    Sound::named("RuzorOzoze")->play();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Sound \"RuzorOzoze\" not played: no audio output\n");
}
