#pragma once

namespace engine {

// Makes the engine's own components nameable in content: the renderers, the collider, the camera and
// the UI components. Safe to call more than once.
void RegisterEngineTypes();

}  // namespace engine
