#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

// A customer's patience on its delivery area: a round clock whose slice shrinks as patience runs out,
// in the colour of the area's backdrop.
class CustomerPatienceDisplay : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> patienceImage;
    engine::Ref<engine::SpriteRenderer> colorSourceVisual;
    bool clockwise = true;
    bool configureImageAutomatically = true;

    static void DeclareFields(engine::FieldList<CustomerPatienceDisplay>& fields);

    // Shows or hides the display's object.
    void SetVisible(bool visible);
    // The share of patience left, limited to 0..1.
    void SetRemaining01(float remaining);
    float Remaining01() const { return remaining01; }

protected:
    void Awake() override;

private:
    float remaining01 = 1.0f;
};

}  // namespace game
