#pragma once

#include <SDL.h>

#include <string>

namespace platform {

// Saves what a renderer has drawn as a PNG file.
class Screenshot {
public:
    // Reads back the renderer's whole output and writes it to `path`; false with the reason in `error`.
    static bool Write(SDL_Renderer* renderer, const std::string& path, std::string& error);
};

}  // namespace platform
