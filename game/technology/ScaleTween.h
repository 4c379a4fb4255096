#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace game {

// Eases a rectangle's scale through one or more targets in turn, on real time: each step goes from
// where the scale stands to its target with the ease 3t² − 2t³.
class ScaleTween {
public:
    struct Step {
        engine::Vec2 target;
        float duration = 0.0f;
    };

    // Stops what runs and starts the steps; a step of no duration sets its target at once.
    void Play(engine::RectTransform* target, std::vector<Step> steps);
    // Advances by real seconds; false once nothing runs.
    bool Advance(float unscaledSeconds);
    void Stop() { steps.clear(); }
    bool IsRunning() const { return !steps.empty(); }

private:
    // Sets every step of no duration at the front and takes the next start.
    void BeginStep();

    engine::Ref<engine::RectTransform> rect;
    std::vector<Step> steps;
    engine::Vec2 start;
    float elapsed = 0.0f;
};

}  // namespace game
