/*
 * Draws the remaining patience as the fill of a sprite and copies its colour from another sprite.
 * Awake prepares the sprite and shows a full clock; after that, each SetRemaining01 call updates
 * fill and colour together.
 */
#include "game/orders/CustomerPatienceDisplay.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void CustomerPatienceDisplay::DeclareFields(engine::FieldList<CustomerPatienceDisplay>& fields) {
    fields.Add("patienceImage", &CustomerPatienceDisplay::patienceImage)
        .Add("colorSourceVisual", &CustomerPatienceDisplay::colorSourceVisual)
        .Add("clockwise", &CustomerPatienceDisplay::clockwise)
        .Add("configureImageAutomatically", &CustomerPatienceDisplay::configureImageAutomatically);
}

void CustomerPatienceDisplay::Awake() {
    if (engine::SpriteRenderer* image = patienceImage.Get()) {
        if (colorSourceVisual) {
            image->color = colorSourceVisual->color;
        }
        if (configureImageAutomatically) {
            image->radialFill = true;
            // The direction is read only here, so changing the field after Awake does not turn the
            // clock.
            image->fillClockwise = clockwise;
        }
    }
    // Starts full, so a share set before Awake is overwritten.
    SetRemaining01(1.0f);
}

void CustomerPatienceDisplay::SetVisible(bool visible) {
    if (Owner().ActiveSelf() != visible) {
        Owner().SetActive(visible);
    }
}

void CustomerPatienceDisplay::SetRemaining01(float remaining) {
    // The limited share is kept even without an image, so Remaining01 still answers; 1.3 is stored
    // as 1.
    remaining01 = std::clamp(remaining, 0.0f, 1.0f);
    if (engine::SpriteRenderer* image = patienceImage.Get()) {
        // The area's colour follows its order line, so the clock follows it on every change.
        if (colorSourceVisual) {
            image->color = colorSourceVisual->color;
        }
        image->fillAmount = remaining01;
    }
}

}  // namespace game
