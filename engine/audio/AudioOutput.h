#pragma once

#include <string>
#include <vector>

#include "engine/core/Scene.h"

namespace engine {

class AudioClip;

// One one-shot asked for this frame: which clip, and its volume before the player's settings.
struct PlayedSound {
    std::string clipId;
    std::string file;
    float volume = 1.0f;
};

// The sounds of a scene waiting for the platform, and the player's volumes. The platform takes
// the played sounds after each frame and mixes them; headless keeps them for the protocol.
class AudioOutput : public SceneService {
public:
    float masterVolume = 1.0f;
    float effectsVolume = 1.0f;
    float musicVolume = 1.0f;

    // Queues one play of the clip at `volume` (0 to 1), on top of whatever plays.
    void Play(const AudioClip& clip, float volume);
    // The sounds queued since the last call, oldest first; the queue is emptied.
    std::vector<PlayedSound> TakePlayed();
    // The volume a sound effect reaches the speakers with, after the master and effects volumes.
    float EffectVolume(float volume) const;

    // A queue nobody takes from keeps only the newest sounds.
    static constexpr size_t MaximumQueued = 1000;

private:
    std::vector<PlayedSound> played;
};

}  // namespace engine
