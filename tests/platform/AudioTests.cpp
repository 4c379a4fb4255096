/*
 * Plays short WAV files through platform::Audio and asks SDL_mixer itself how many channels are
 * busy and how loud they are. Each test first writes its clip into a temporary content folder and
 * hands that folder's path to the audio. Failures are judged by the captured log, which must hold
 * one warning however often the same thing goes wrong.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Log.h"
#include "platform/sdl/Audio.h"
#include "tests/support/TempFolder.h"

namespace {

// A mono 16-bit WAV file of `samples` samples of silence.
std::string SilentWav(std::uint32_t samples) {
    std::string wav;
    // Writes the lowest byte first, as RIFF requires: 22050 is 0x5622, so its four bytes come out
    // as 22 56 00 00.
    auto put = [&wav](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
        }
    };
    const std::uint32_t dataBytes = samples * 2;
    wav += "RIFF";
    // The size counts everything after this field: 4 bytes of WAVE, 24 of format chunk and 8 of
    // data header make 36, then the samples.
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);          // PCM
    put(1, 2);          // mono
    put(22050, 4);      // samples per second
    put(22050 * 2, 4);  // bytes per second
    put(2, 2);          // bytes per sample frame
    put(16, 2);         // bits per sample
    wav += "data";
    put(dataBytes, 4);
    wav.append(dataBytes, '\0');
    return wav;
}

const engine::PlayedSound Coin{"coin", "sounds/coin.wav", 1.0f};
// No test writes this file, so Bell is the clip that fails to load.
const engine::PlayedSound Bell{"bell", "sounds/bell.wav", 1.0f};

int Warnings(const engine::LogCapture& log) {
    int count = 0;
    for (const engine::LogLine& line : log.Lines()) {
        count += line.level == engine::LogLevel::Warning ? 1 : 0;
    }
    return count;
}

TEST(Audio, PlaysClipsFromTheContentAndWarnsOnceAboutAMissingOne) {
    testing_support::TempFolder folder;
    // 22050 samples last one second, so the first coin is still sounding when the second is
    // counted.
    folder.Write("sounds/coin.wav", SilentWav(22050));
    engine::LogCapture log;
    platform::Audio audio(folder.Path().string());
    ASSERT_TRUE(audio.Open()) << Mix_GetError();

    audio.PlayOneShot(Coin, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio.PlayOneShot(Coin, 1.0f);
    EXPECT_EQ(Mix_Playing(-1), 2) << "one-shots overlap";
    EXPECT_EQ(Warnings(log), 0);

    audio.PlayOneShot(Bell, 1.0f);
    audio.PlayOneShot(Bell, 1.0f);
    ASSERT_EQ(Warnings(log), 1);
    // Searching back from position 0 can match only at the start; the rest of the message is left
    // open.
    EXPECT_EQ(log.Lines().back().message.rfind("Sound \"bell\" could not be loaded from ", 0), 0u)
        << log.Lines().back().message;
}

TEST(Audio, QueuedSoundsPlayAtTheirVolumeTimesTheMasterAndEffectsVolumes) {
    testing_support::TempFolder folder;
    folder.Write("sounds/coin.wav", SilentWav(22050));
    platform::Audio audio(folder.Path().string());
    ASSERT_TRUE(audio.Open()) << Mix_GetError();
    // Mixer channels belong to the process, so anything still playing would upset the count of two
    // below.
    Mix_HaltChannel(-1);
    engine::AudioOutput output;
    output.masterVolume = 0.5f;
    output.effectsVolume = 0.5f;
    engine::AudioClip clip;
    clip.file = "sounds/coin.wav";
    output.Play(clip, 0.8f);
    output.Play(clip, 1.0f);

    audio.PlayQueued(output);

    ASSERT_EQ(Mix_Playing(-1), 2);
    // 0.8 x 0.5 x 0.5 = 0.2 and 1 x 0.5 x 0.5 = 0.25 of the mixer's full 128.
    std::vector<int> volumes;
    for (int channel = 0; channel < Mix_AllocateChannels(-1); ++channel) {
        if (Mix_Playing(channel)) {
            volumes.push_back(Mix_Volume(channel, -1));
        }
    }
    // 0.2 x 128 is 25.6, which must round to 26 and not be cut to 25.
    EXPECT_EQ(volumes, (std::vector<int>{26, 32}));
    EXPECT_TRUE(output.TakePlayed().empty()) << "played sounds leave the queue";
}

TEST(Audio, WithoutASoundDeviceTheGameRunsSilentWithOneWarning) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
    testing_support::TempFolder folder;
    folder.Write("sounds/coin.wav", SilentWav(100));
    engine::LogCapture log;
    {
        platform::Audio audio(folder.Path().string());
        EXPECT_FALSE(audio.Open());
        EXPECT_FALSE(audio.Open());
        audio.PlayOneShot(Coin, 1.0f);
        audio.PlayOneShot(Bell, 1.0f);
        EXPECT_FALSE(audio.IsOpen());
    }
    // The hint outlives this test, so it is set again before the first assertion that can return
    // early.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.Lines()[0].message.rfind("No sound device could be opened (", 0), 0u)
        << log.Lines()[0].message;
    EXPECT_NE(log.Lines()[0].message.find("the game runs silent"), std::string::npos);
}

}  // namespace
