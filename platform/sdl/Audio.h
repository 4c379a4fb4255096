#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"

namespace platform {

// Sound through SDL_mixer: one-shot clips read from their files in the content folder. Without a
// sound device the game runs silent.
class Audio {
public:
    explicit Audio(std::string contentFolder);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the sound device; when none opens, logs one warning and stays silent. Opens at most once.
    bool Open();
    bool IsOpen() const { return open; }
    // Plays a clip once at a volume from 0 to 1, loading it on first use; a clip that cannot be read
    // is warned about once.
    void PlayOneShot(const engine::PlayedSound& sound, float volume);
    // Plays every sound the scene asked for since the last call, at the player's volumes.
    void PlayQueued(engine::AudioOutput& output);

private:
    Mix_Chunk* Clip(const engine::PlayedSound& sound);

    std::string contentFolder;
    bool attempted = false;
    bool open = false;
    std::unordered_map<std::string, Mix_Chunk*> clips;  // by file; none: could not be loaded
};

}  // namespace platform
