/*
 * Runs a queue of scale steps on one rectangle, with the front step the active one. Play fills the
 * queue, and the owner must call Advance regularly to move it; a rectangle that is gone empties
 * the queue.
 */
#include "game/technology/ScaleTween.h"

#include <algorithm>

namespace game {

void ScaleTween::Play(engine::RectTransform* target, std::vector<Step> newSteps) {
    rect = target;
    steps = std::move(newSteps);
    BeginStep();
}

void ScaleTween::BeginStep() {
    engine::RectTransform* target = rect.Get();
    while (target && !steps.empty() && steps.front().duration <= 0.0f) {
        target->SetLocalScale(steps.front().target);
        steps.erase(steps.begin());
    }
    if (!target) {
        steps.clear();
        return;
    }
    start = target->LocalScale();
    elapsed = 0.0f;
}

bool ScaleTween::Advance(float unscaledSeconds) {
    engine::RectTransform* target = rect.Get();
    if (steps.empty() || !target) {
        steps.clear();
        return false;
    }
    const Step& step = steps.front();
    elapsed += unscaledSeconds;
    // Time beyond the step's end isn't carried over: the next step starts from zero.
    if (elapsed >= step.duration) {
        target->SetLocalScale(step.target);
        steps.erase(steps.begin());
        BeginStep();
        return IsRunning();
    }
    // The duration is above zero here, since BeginStep removes other steps from the front. At t =
    // 0.25 the eased share is 0.0625 * 2.5, about 0.156.
    float t = std::clamp(elapsed / step.duration, 0.0f, 1.0f);
    float eased = t * t * (3.0f - 2.0f * t);
    target->SetLocalScale(start + (step.target - start) * eased);
    return true;
}

}  // namespace game
