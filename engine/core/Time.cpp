/*
 * Advances both clocks by one frame; a changed time scale takes effect at the next BeginFrame.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::BeginFrame(float unscaledSeconds) {
    unscaledDeltaTime = unscaledSeconds < 0.0f ? 0.0f : unscaledSeconds;
    deltaTime = unscaledDeltaTime * timeScale;
    unscaledTime += unscaledDeltaTime;
    time += deltaTime;
    ++frameCount;
}

}  // namespace engine
