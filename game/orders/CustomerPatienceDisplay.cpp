#include "game/orders/CustomerPatienceDisplay.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace game {

void CustomerPatienceDisplay::DeclareFields(engine::FieldList<CustomerPatienceDisplay>& fields) {
    fields.Add("patienceFill", &CustomerPatienceDisplay::patienceFill)
        .Add("colorSourceVisual", &CustomerPatienceDisplay::colorSourceVisual);
}

void CustomerPatienceDisplay::Awake() {
    SetRemaining01(1.0f);
}

void CustomerPatienceDisplay::SetVisible(bool visible) {
    if (Owner().ActiveSelf() != visible) {
        Owner().SetActive(visible);
    }
}

void CustomerPatienceDisplay::SetRemaining01(float remaining) {
    remaining01 = std::clamp(remaining, 0.0f, 1.0f);
    Apply();
}

void CustomerPatienceDisplay::Apply() {
    engine::SpriteRenderer* fill = patienceFill.Get();
    if (!fill) {
        return;
    }
    if (!hasFullShape) {
        fullSize = fill->size;
        fullPosition = fill->GetTransform().LocalPosition();
        hasFullShape = true;
    }
    if (colorSourceVisual) {
        fill->color = colorSourceVisual->color;
    }
    fill->size = {fullSize.x * remaining01, fullSize.y};
    float shift = (fullSize.x - fill->size.x) * 0.5f;
    fill->GetTransform().SetLocalPosition({fullPosition.x - shift, fullPosition.y, fullPosition.z});
}

}  // namespace game
