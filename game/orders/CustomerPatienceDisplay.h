#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A customer's patience on its delivery area: a bar that shrinks towards its left end as patience runs
// out, in the colour of the area's backdrop.
class CustomerPatienceDisplay : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> patienceFill;
    engine::Ref<engine::SpriteRenderer> colorSourceVisual;

    static void DeclareFields(engine::FieldList<CustomerPatienceDisplay>& fields);

    // Shows or hides the display's object.
    void SetVisible(bool visible);
    // The share of patience left, limited to 0..1.
    void SetRemaining01(float remaining);
    float Remaining01() const { return remaining01; }

protected:
    void Awake() override;

private:
    // Follows the backdrop's colour and draws the share left of the bar's authored shape.
    void Apply();

    engine::Vec2 fullSize;
    engine::Vec3 fullPosition;
    bool hasFullShape = false;
    float remaining01 = 1.0f;
};

}  // namespace game
