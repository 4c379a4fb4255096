/*
 * Moves the text upwards each frame, lowers its alpha over the last share of its lifetime and
 * destroys the owning object at the end, with or without a text renderer.
 */
#include "game/presentation/FloatingText.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/TextRenderer.h"

namespace game {

void FloatingText::Awake() {
    if (const auto* text = Owner().GetComponent<engine::TextRenderer>()) {
        startAlpha = text->color.a;
    }
}

void FloatingText::Update() {
    const float dt = GetScene().GetTime().UnscaledDeltaTime();
    age += dt;
    GetTransform().Translate({0.0f, riseSpeed * dt, 0.0f});
    const float life = std::max(lifetime, 0.01f);
    if (auto* text = Owner().GetComponent<engine::TextRenderer>()) {
        // With a lifetime of 1.6 and a share of 0.4 the fade starts at 0.96; at age 1.28 the
        // factor is 0.32 / 0.64 = 0.5.
        const float fadeStart = life * (1.0f - std::clamp(fadeShare, 0.0f, 1.0f));
        const float left = age <= fadeStart
                               ? 1.0f
                               : std::clamp((life - age) / std::max(life - fadeStart, 0.01f), 0.0f, 1.0f);
        text->color.a = startAlpha * left;
    }
    if (age >= life) {
        GetScene().Destroy(Owner());
    }
}

}  // namespace game
