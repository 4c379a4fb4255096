/*
 * Chooses the content folder by testing candidates for an index file, except that a given option
 * is returned unchecked.
 */
#include "platform/sdl/ContentFolder.h"

#include <SDL.h>

#include <filesystem>

#include "platform/sdl/ContentReader.h"

namespace platform {

namespace {
bool HoldsContent(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_regular_file(folder / ContentReader::IndexFileName, error);
}
}  // namespace

std::string ContentFolder::Locate(const std::string& option) {
    if (!option.empty()) {
        return option;
    }
    const std::filesystem::path local = "content";
    if (HoldsContent(local)) {
        return local.string();
    }
    char* base = SDL_GetBasePath();
    if (!base) {
        return local.string();
    }
    // SDL's base path ends in a separator, and parent_path removes just that, leaving the
    // executable's own folder.
    std::filesystem::path folder = std::filesystem::path(base).parent_path();
    SDL_free(base);
    // From /opt/game/bin this tries /opt/game/bin/content, /opt/game/content, /opt/content and
    // /content; the root is its own parent, which ends the climb.
    while (true) {
        if (HoldsContent(folder / local)) {
            return (folder / local).string();
        }
        if (folder == folder.parent_path()) {
            return local.string();
        }
        folder = folder.parent_path();
    }
}

}  // namespace platform
