/*
 * Tries the sources for a save folder in a fixed order and reports failure as an empty string
 * instead of throwing a filesystem error.
 */
#include "platform/sdl/SaveFolder.h"

#include <SDL.h>
#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace platform {

std::string SaveFolder::Resolve(const std::string& option, bool headless) {
    if (!option.empty()) {
        return option;
    }
    if (headless) {
        std::error_code failure;
        std::string pattern = (std::filesystem::temp_directory_path(failure) / "quillmoor-XXXXXX").string();
        // mkdtemp creates the folder and writes its final name over the X's in the string itself.
        return !failure && ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    char* path = SDL_GetPrefPath("Quillmoor", "Quillmoor");
    if (!path) {
        return {};
    }
    std::string folder = path;
    // Freed only after the copy, as SDL hands over ownership of the path.
    SDL_free(path);
    return folder;
}

}  // namespace platform
