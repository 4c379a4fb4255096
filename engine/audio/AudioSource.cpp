/*
 * Scales a clip's volume by the source's own and queues it on the scene's AudioOutput.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioOutput.h"
#include "engine/core/Scene.h"

namespace engine {

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    GetScene().Service<AudioOutput>().Play(clip, volume * volumeScale);
}

}  // namespace engine
