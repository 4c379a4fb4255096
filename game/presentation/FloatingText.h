#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/FieldList.h"

namespace game {

// A short text in the world that rises and fades out, then removes its object: the coins a
// delivery paid, the reason a drop was refused. Runs on real time, so it plays while paused.
class FloatingText : public engine::Component {
public:
    float lifetime = 1.6f;
    float riseSpeed = 0.7f;  // world units per second
    float fadeShare = 0.4f;  // the last share of the lifetime in which it fades

    float Age() const { return age; }

    static void DeclareFields(engine::FieldList<FloatingText>& fields) {
        fields.Add("lifetime", &FloatingText::lifetime).AtLeast(0.01)
            .Add("riseSpeed", &FloatingText::riseSpeed)
            .Add("fadeShare", &FloatingText::fadeShare).Between(0, 1);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    float age = 0.0f;
    float startAlpha = 1.0f;
};

}  // namespace game
