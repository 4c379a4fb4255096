#pragma once

#include <SDL_mixer.h>

#include <string>
#include <unordered_map>

namespace platform {

// Sound through SDL_mixer: one-shot clips by id from <content>/sounds/<id>.wav. Without a sound
// device the game runs silent.
class Audio {
public:
    explicit Audio(std::string contentFolder);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;

    // Opens the sound device; when none opens, logs one warning and stays silent. Opens at most once.
    bool Open();
    bool IsOpen() const { return open; }
    // Plays a clip once, loading it on first use; a clip that cannot be read is warned about once.
    void PlayOneShot(const std::string& id);

private:
    Mix_Chunk* Clip(const std::string& id);

    std::string contentFolder;
    bool attempted = false;
    bool open = false;
    std::unordered_map<std::string, Mix_Chunk*> clips;  // none: could not be loaded
};

}  // namespace platform
