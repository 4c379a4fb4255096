/*
 * Holds one-shots in a capped queue until a caller swaps them out, and works out the final volume
 * of an effect.
 */
#include "engine/audio/AudioOutput.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"

namespace engine {

void AudioOutput::Play(const AudioClip& clip, float volume) {
    if (played.size() >= MaximumQueued) {
        // At the cap the oldest entry makes room.
        played.erase(played.begin());
    }
    played.push_back({clip.Id(), clip.File(), std::clamp(volume, 0.0f, 1.0f)});
}

std::vector<PlayedSound> AudioOutput::TakePlayed() {
    std::vector<PlayedSound> taken;
    taken.swap(played);
    return taken;
}

float AudioOutput::EffectVolume(float volume) const {
    return std::clamp(volume * masterVolume * effectsVolume, 0.0f, 1.0f);
}

}  // namespace engine
