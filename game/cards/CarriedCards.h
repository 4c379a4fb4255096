#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace game {

class CardDraggable;

// The stack the player is carrying this frame, from the grabbed card up; worked out once per frame
// for every area outline that asks.
class CarriedCards {
public:
    // Empty while the pointer is not held or nothing is carried.
    static const std::vector<CardDraggable*>& Collect(engine::Scene& scene);

private:
    static void Refresh(engine::Scene& scene);

    static inline std::vector<CardDraggable*> cards;
    static inline engine::Ref<CardDraggable> grabbed;
    static inline std::int64_t sceneId = -1;
    static inline long long frame = -1;
};

}  // namespace game
