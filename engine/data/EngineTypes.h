#pragma once

namespace engine {

// Makes the engine's own components nameable in content: SpriteRenderer, TextRenderer, BoxCollider2D
// and Camera. Safe to call more than once.
void RegisterEngineTypes();

}  // namespace engine
