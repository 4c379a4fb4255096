#pragma once

#include "engine/core/Component.h"
#include "engine/data/FieldList.h"

namespace engine {

class AudioClip;

// Plays clips as one-shots: every play overlaps the ones still sounding.
class AudioSource : public Component {
public:
    float volume = 1.0f;

    // Plays the clip once at `volumeScale` times the source's volume.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);

    static void DeclareFields(FieldList<AudioSource>& fields) { fields.Add("volume", &AudioSource::volume).Between(0, 1); }
};

}  // namespace engine
