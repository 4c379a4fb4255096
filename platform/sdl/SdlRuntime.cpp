/*
 * Starts SDL, then SDL_ttf, then SDL_image, and stops at the first failure with its reason kept.
 * The destructor shuts down in reverse order just the libraries whose flags were set, so a partial
 * start is undone correctly.
 */
#include "platform/sdl/SdlRuntime.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace platform {

SdlRuntime::SdlRuntime(Mode mode) {
    if (mode == Mode::Headless) {
        // The hints must come before SDL_Init, which picks the video driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    sdlStarted = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    if (!sdlStarted) {
        error = std::string("SDL could not start: ") + SDL_GetError();
        return;
    }
    ttfStarted = TTF_Init() == 0;
    if (!ttfStarted) {
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return;
    }
    // IMG_Init returns the set of formats that are ready, not a zero for success, so the PNG bit
    // is tested.
    imageStarted = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;
    if (!imageStarted) {
        error = std::string("SDL_image could not start PNG support: ") + IMG_GetError();
    }
}

SdlRuntime::~SdlRuntime() {
    if (imageStarted) {
        IMG_Quit();
    }
    if (ttfStarted) {
        TTF_Quit();
    }
    if (sdlStarted) {
        SDL_Quit();
    }
}

}  // namespace platform
