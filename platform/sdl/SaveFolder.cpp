#include "platform/sdl/SaveFolder.h"

#include <SDL.h>

namespace platform {

std::string SaveFolder::Resolve(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    char* path = SDL_GetPrefPath("Quillmoor", "Quillmoor");
    if (!path) {
        return {};
    }
    std::string folder = path;
    SDL_free(path);
    return folder;
}

}  // namespace platform
