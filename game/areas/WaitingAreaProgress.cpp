/*
 * Drives a radial sprite fill from a progress value, which returns to zero on waking and on each
 * enabling.
 */
#include "game/areas/WaitingAreaProgress.h"

#include <algorithm>

namespace game {

void WaitingAreaProgress::DeclareFields(engine::FieldList<WaitingAreaProgress>& fields) {
    fields.Add("progressImage", &WaitingAreaProgress::progressImage)
        .Add("progressColor", &WaitingAreaProgress::progressColor)
        .Add("clockwise", &WaitingAreaProgress::clockwise)
        .Add("configureImageAutomatically", &WaitingAreaProgress::configureImageAutomatically);
}

void WaitingAreaProgress::Awake() {
    if (engine::SpriteRenderer* image = progressImage.Get()) {
        image->color = progressColor;
        // With automatic setup off, the image keeps its own fill mode and direction; the colour is
        // applied either way.
        if (configureImageAutomatically) {
            image->radialFill = true;
            image->fillClockwise = clockwise;
        }
    }
    SetProgress01(0.0f);
}

void WaitingAreaProgress::OnEnable() {
    SetProgress01(0.0f);
}

void WaitingAreaProgress::SetProgress01(float value) {
    // The limited value is stored even without an image: 1.3 becomes 1 and -0.2 becomes 0.
    progress01 = std::clamp(value, 0.0f, 1.0f);
    if (engine::SpriteRenderer* image = progressImage.Get()) {
        image->fillAmount = progress01;
    }
}

}  // namespace game
