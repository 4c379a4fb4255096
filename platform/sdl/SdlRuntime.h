#pragma once

#include <string>

namespace platform {

// SDL, SDL_ttf and SDL_image started for the life of this object. Headless runs use SDL's dummy
// video and audio drivers, so they need no display and no sound card.
class SdlRuntime {
public:
    enum class Mode { Windowed, Headless };

    explicit SdlRuntime(Mode mode);
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;

    // True when every library started.
    bool Ok() const { return error.empty(); }
    // What failed to start, empty when all is well.
    const std::string& Error() const { return error; }

private:
    std::string error;
    bool sdlStarted = false;
    bool ttfStarted = false;
    bool imageStarted = false;
};

}  // namespace platform
