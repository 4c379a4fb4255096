/*
 * Plays one-shot sounds through SDL_mixer and keeps each clip it has loaded until the object is
 * destroyed. Open settles once whether there is sound, and until it has succeeded PlayOneShot
 * returns without loading anything. PlayQueued drains the engine's queue and hands each sound to
 * PlayOneShot, which gets its clip from the cache kept by Clip.
 */
#include "platform/sdl/Audio.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/Log.h"

namespace platform {

namespace {
void WarnSilent(const std::string& reason) {
    engine::Log::Warning("No sound device could be opened (" + reason + "); the game runs silent");
}
}  // namespace

Audio::Audio(std::string contentFolder) : contentFolder(std::move(contentFolder)) {}

Audio::~Audio() {
    // Chunks are freed while the mixer is still open. The subsystem is quit only after a
    // successful Open, because a failed one has already undone its own steps.
    for (auto& [id, clip] : clips) {
        if (clip) {
            Mix_FreeChunk(clip);
        }
    }
    if (open) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

bool Audio::Open() {
    if (attempted) {
        return open;
    }
    attempted = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        WarnSilent(SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        WarnSilent(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Enough voices that a burst of drops and coins never cuts a sound short.
    Mix_AllocateChannels(32);
    open = true;
    return true;
}

Mix_Chunk* Audio::Clip(const engine::PlayedSound& sound) {
    if (auto it = clips.find(sound.file); it != clips.end()) {
        return it->second;
    }
    const std::string path = contentFolder + "/" + sound.file;
    Mix_Chunk* clip = Mix_LoadWAV(path.c_str());
    if (!clip) {
        engine::Log::Warning("Sound \"" + sound.clipId + "\" could not be loaded from " + path + " (" +
                             Mix_GetError() + ")");
    }
    // A failed load is stored as null too, so the same file is neither read nor warned about
    // again.
    clips.emplace(sound.file, clip);
    return clip;
}

void Audio::PlayOneShot(const engine::PlayedSound& sound, float volume) {
    if (!open) {
        return;
    }
    if (Mix_Chunk* clip = Clip(sound)) {
        int channel = Mix_PlayChannel(-1, clip, 0);
        if (channel >= 0) {
            // A channel keeps its volume from the sound before, so it is set on every play; 0.5
            // becomes 64 of 128.
            Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
        }
    }
}

void Audio::PlayQueued(engine::AudioOutput& output) {
    // The queue is taken even while no device is open, so requests do not pile up in a silent run.
    for (const engine::PlayedSound& sound : output.TakePlayed()) {
        PlayOneShot(sound, output.EffectVolume(sound.volume));
    }
}

}  // namespace platform
