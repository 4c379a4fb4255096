#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// The countdown to the next customer, shown in the slot that waits for it: a round clock whose slice
// grows as the wait passes.
class WaitingAreaProgress : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> progressImage;
    engine::Color progressColor{0.7764706f, 0.3372549f, 0.3254902f, 1.0f};
    bool clockwise = true;
    bool configureImageAutomatically = true;

    static void DeclareFields(engine::FieldList<WaitingAreaProgress>& fields);

    // Shows the share of the wait that has passed, limited to 0..1.
    void SetProgress01(float value);
    float Progress01() const { return progress01; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    float progress01 = 0.0f;
};

}  // namespace game
